#pragma once
// The MDI frame: one maximised child at a time, freed when closed.

#include <QMdiArea>

namespace platform::ui {

class MdiFrame : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiFrame(QWidget* parent = nullptr);

    // Closes the visible active child (if any), then shows `child` as a
    // maximised child that is freed when closed. Takes ownership.
    QMdiSubWindow* abreFilho(QWidget* child);
    // Closes and frees the visible active child; false when there is none.
    bool fechaFilhoAtivo();
    // The widget of the visible active child, or nullptr.
    QWidget* filhoAtivo() const;
};

} // namespace platform::ui
