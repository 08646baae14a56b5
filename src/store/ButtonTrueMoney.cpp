/*
 * Passes its own node to TopUp::Start, marked as a channel button.
 */
#include "store/ButtonTrueMoney.h"
#include "store/TopUp.h"

void ButtonTrueMoney::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::TrueMoney, TopUpFrom::ChannelButtons);
}
