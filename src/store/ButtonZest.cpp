/*
 * Starts the Zest top-up, also from inside the MOL tab.
 */
#include "store/ButtonZest.h"
#include "store/TopUp.h"

void ButtonZest::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::Zest, TopUpFrom::ChannelButtons);
}
