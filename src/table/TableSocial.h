#pragma once
#include "engine/Node.h"

class DialogGame;

// The social parts of the card table: the chat panel and its quick line, the
// chat-bubble places, the emotion and sticker palettes with their buttons,
// and the templates of bubbles, emotions, stickers and gifts. Built once with
// the table.
class TableSocial {
  public:
    static void Build(DialogGame& table);

    // Where a chat bubble sits beside each display position, from the seat's place.
    static Engine::Vec2 BubbleOffset(int place);
    // Which way the bubble grows from there (ItemChat::SetGrow).
    static Engine::Vec2 BubbleGrow(int place);
    // The band a bubble that makes way for another stays in: under the top
    // row of buttons, above the chat line and the gesture buttons.
    static constexpr float BubbleTop = 292, BubbleBottom = -286;

  private:
    static void BuildTemplates(DialogGame& table, Engine::Node* templates);
    static void BuildChat(DialogGame& table);
    static void BuildPalettes(DialogGame& table);
};
