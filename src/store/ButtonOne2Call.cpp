/*
 * Starts a One-2-Call top-up from a button outside the shop's tabs.
 */
#include "store/ButtonOne2Call.h"
#include "store/TopUp.h"

void ButtonOne2Call::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::One2Call, TopUpFrom::ChannelButtons);
}
