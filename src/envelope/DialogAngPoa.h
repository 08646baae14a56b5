#pragma once
#include "core/Money.h"
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The red-envelope lucky draw: the player picks a class that still has draws,
// then one of five face-down envelopes; the server names the prize, the
// envelope opens and the chips won are shown.
class DialogAngPoa : public Screen {
  public:
    static DialogAngPoa* reference;
    DialogAngPoa() { reference = this; }
    ~DialogAngPoa() override {
        if (reference == this) reference = nullptr;
    }

    // Escape closes the draw as its cross does, leaving the screen under it (the profile) as it was.
    bool ClosesOnEscape() const override { return true; }

    // A draw whose reply has not come after this long gives the screen back.
    static constexpr float kDrawTimeout = 10;

    Engine::Label* LabelCount50 = nullptr;
    Engine::Label* LabelCount90 = nullptr;
    Engine::Label* LabelCount100 = nullptr;
    Engine::Label* LabelCount150 = nullptr;
    Engine::Label* LabelCount300 = nullptr;
    Engine::Label* LabelCount500 = nullptr;
    Engine::Label* LabelCount1000 = nullptr;
    Engine::Button* Button50 = nullptr;
    Engine::Button* Button90 = nullptr;
    Engine::Button* Button100 = nullptr;
    Engine::Button* Button150 = nullptr;
    Engine::Button* Button300 = nullptr;
    Engine::Button* Button500 = nullptr;
    Engine::Button* Button1000 = nullptr;
    Engine::Button* ButtonAngPoa1 = nullptr;
    Engine::Button* ButtonAngPoa2 = nullptr;
    Engine::Button* ButtonAngPoa3 = nullptr;
    Engine::Button* ButtonAngPoa4 = nullptr;
    Engine::Button* ButtonAngPoa5 = nullptr;
    Engine::Picture* BlockClick = nullptr;
    int32_t MoneyValue = 0;
    int32_t CardId = 0;
    // [0] the closed envelope; [k] the envelope opened on prize kind k.
    std::vector<std::string> AngPoa2;

    // Built-in and downloaded backgrounds (the operator's artwork).
    Engine::Picture* BGAngpaoDefault = nullptr;
    Engine::Picture* BGAngpao = nullptr;

    void Show() override;
    void Hide() override;
    void ShowAngPoaCard();
    void DisableClickCard();
    void EnableButtonMoney(bool on);
    void ShowResult(int32_t prizeKind, int64_t amount);
    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Scaled); }

    // The seven counts, in class order, into their labels.
    void SetCounts(const std::array<int32_t, 7>& counts);
    // The draw ended without a prize to show (refused, unreadable, somebody
    // else's, no reply, link lost): the class buttons come back.
    void Unblock(const std::string& why);
    // The link dropped; a draw waiting for its reply gives up.
    void OnLinkLost();
    // A class tap: plays the cue; a class with no draws left is not chosen.
    void ChooseClass(int32_t type);
    void PickCard(int32_t id);
    // The class buttons, the five envelopes, the count labels in class order.
    std::array<Engine::Button*, 7> ClassButtons() const;
    std::array<Engine::Button*, 5> Cards() const;
    std::array<Engine::Label*, 7> CountLabels() const;

  protected:
    void Build() override;

  private:
    void BackToClasses();
    void Reveal(Engine::Button* card, int32_t prizeKind);
    Engine::Picture* mBurst = nullptr;
    Engine::Label* mHint = nullptr;
};
