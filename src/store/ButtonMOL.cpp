/*
 * Starts a MOL top-up from a button outside the shop's tabs.
 */
#include "store/ButtonMOL.h"
#include "store/TopUp.h"

void ButtonMOL::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::MOL, TopUpFrom::ChannelButtons);
}
