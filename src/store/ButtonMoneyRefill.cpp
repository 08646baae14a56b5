/*
 * Switches the shop between its channel tabs and starts top-ups from them. SwitchTo hides the
 * panels, shows the chosen one and then moves the highlight to match; the pay buttons leave the
 * tabs alone and call TopUp::Start with this component's node and their channel.
 */
#include "store/ButtonMoneyRefill.h"
#include "core/GameSound.h"
#include "store/DialogShop.h"
#include "store/TopUp.h"

namespace {

void SetActive(Engine::Node* node, bool on) {
    if (node) node->SetActive(on);
}

} // namespace

void ButtonMoneyRefill::DisableAll() {
    for (Engine::Node* p : {Panel1, Panel2, Panel3, Panel4, Panel5})
        SetActive(p, false);
}

void ButtonMoneyRefill::SwitchTo(int tab) {
    DisableAll();
    const std::array<Engine::Node*, 4> panels{Panel1, Panel2, Panel3, Panel4};
    // The tab must be 1 to 4, as the index is one less: tab 3 opens panels[2], which is Panel3.
    SetActive(panels[static_cast<size_t>(tab - 1)], true);
    if (tab == 1) SetActive(Panel5, false);
    // A newcomer's highlight stays where it was (the other tabs are hidden then).
    if (DialogShop::OffersTopUpChannels()) {
        // Keep these in tab order: highlight i belongs to tab i + 1.
        const std::array<Engine::Node*, 4> highlights{ButtonActiveGooglePlay, ButtonActiveAIS,
                                                      ButtonActiveTrueMoney, ButtonActiveMOL};
        for (size_t i = 0; i < highlights.size(); ++i)
            SetActive(highlights[i], static_cast<int>(i) == tab - 1);
        SetActive(ButtonActiveApple, false);
    }
    Sound().PlaySoundPopup();
}

void ButtonMoneyRefill::OnClickOne2Call() {
    TopUp::Start(GetNode(), TopUpChannel::One2Call, TopUpFrom::ShopTabs);
}

void ButtonMoneyRefill::OnClickTrueMoney() {
    TopUp::Start(GetNode(), TopUpChannel::TrueMoney, TopUpFrom::ShopTabs);
}

void ButtonMoneyRefill::OnClickMOL() {
    TopUp::Start(GetNode(), TopUpChannel::MOL, TopUpFrom::ShopTabs);
}
