#pragma once
#include "core/Money.h"
#include "core/Screen.h"

// The red-envelope lucky draw.
class DialogAngPoa : public Screen {
  public:
    static DialogAngPoa* reference;
    DialogAngPoa() { reference = this; }
    ~DialogAngPoa() override {
        if (reference == this) reference = nullptr;
    }
    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Scaled); }

  protected:
    void Build() override;
};
