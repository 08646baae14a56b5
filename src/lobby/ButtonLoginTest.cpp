/*
 * Copies the preset identity to GameFacebook if that exists, then connects with the same pair.
 */
#include "lobby/ButtonLoginTest.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"

void ButtonLoginTest::OnClick() {
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = id;
        GameFacebook::reference->FacebookName = namefb;
    }
    GameLink().Connect(id, namefb);
}
