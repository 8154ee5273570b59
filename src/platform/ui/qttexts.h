#pragma once
// Qt's own words that its Portuguese translation lacks: the kind of an
// entry in the file dialogs ("Folder", "File") among them. Installed after
// Qt's translation, so that every word of Qt's dialogs reads in Portuguese.

#include <QTranslator>

namespace platform::ui {

class QtTextsInPortuguese : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace platform::ui
