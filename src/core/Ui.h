#pragma once
#include "engine/Widgets.h"

#include <functional>
#include <string>

// Small builders for screen layouts. Positions are centres in the parent's
// space (y up), sizes in design pixels.
namespace Ui {

Engine::Picture* Panel(Engine::Node* parent, const std::string& name, const std::string& sprite,
                       Engine::Vec2 pos, Engine::Vec2 size);
Engine::Picture* Fill(Engine::Node* parent, const std::string& name, Engine::Color color, Engine::Vec2 pos,
                      Engine::Vec2 size, float radius = 0);
Engine::Label* Text(Engine::Node* parent, const std::string& name, const std::string& text, Engine::Vec2 pos,
                    Engine::Vec2 size, float fontSize = 24, Engine::Color color = Engine::Color::White(),
                    Engine::Align align = Engine::Align::Center);
// A button with a caption label named "Label".
Engine::Button* Button(Engine::Node* parent, const std::string& name, const std::string& sprite,
                       const std::string& caption, Engine::Vec2 pos, Engine::Vec2 size,
                       std::function<void()> onClick = {}, float fontSize = 26);
// A dark full-screen shade that swallows presses, for modal dialogs.
Engine::Picture* Shade(Engine::Node* parent, float alpha = 0.6f);
// A framed dialog box with a title bar.
Engine::Picture* DialogBox(Engine::Node* parent, const std::string& title, Engine::Vec2 size);

// Shows or hides a node that may be missing.
void SetShown(Engine::Node* node, bool on);

// Display text by key from the current language table.
std::string Tr(const std::string& key);

} // namespace Ui
