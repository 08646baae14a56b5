#pragma once

// A component that builds texts from the language in ways a label's own text
// source cannot follow (a document split into paragraphs, rows made from a
// list, a text it keeps for later) implements this; GameLanguage::Switch calls
// it on every component of the scene, shown or not, after every label and
// placeholder has been re-texted. See core/Ui.h for the rest of the mechanism.
class LanguageListener {
  public:
    virtual ~LanguageListener() = default;
    virtual void OnLanguageChanged() = 0;
};
