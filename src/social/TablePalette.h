#pragma once
#include "engine/Node.h"

// A palette opened from the table while the player is seated (emotions,
// stickers); a pick sends the choice and closes it, and so does the Back key
// while it shows.
class TablePalette : public Engine::Component {
  public:
    TablePalette();
    ~TablePalette() override;
    TablePalette(const TablePalette&) = delete;
    TablePalette& operator=(const TablePalette&) = delete;

    Engine::Node* Panel = nullptr;
    bool IsShowing = false;

    void Show();
    void Hide();

  private:
    int mBackTaker = 0;
};
