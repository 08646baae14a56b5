#include "lobby/ButtonFacebookOpen.h"
#include "platform/Services.h"
#include "seat/PictureLoader.h"

void ButtonFacebookOpen::OnClick() {
    if (FacebookId.empty()) return;
    // One path segment: an identity cannot reach another page or query.
    Platform::Services::Get().Device->OpenUrl("https://www.facebook.com/" +
                                              PictureLoader::EncodePathSegment(FacebookId));
}
