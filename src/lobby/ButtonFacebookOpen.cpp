#include "lobby/ButtonFacebookOpen.h"
#include "platform/PercentEncoding.h"
#include "platform/Services.h"

void ButtonFacebookOpen::OnClick() {
    if (FacebookId.empty()) return;
    // One path segment: an identity cannot reach another page or query.
    Platform::Services::Get().Device->OpenUrl("https://www.facebook.com/" +
                                              Platform::PercentEncoding::PathSegment(FacebookId));
}
