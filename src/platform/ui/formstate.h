#pragma once
// Browse and edit states of a registration screen: every control of the form
// is locked or opened by its kind (data fields, confirm and cancel buttons,
// action buttons, combo boxes by tag). A control whose property "estado" is
// false is left out (search fields keep their text).
//
// Properties read: "tag" (int, as the forms set it) and "campo" (the dataset
// field of a data-aware control).

#include <QColor>
#include <functional>

class QWidget;

namespace platform::ui {

inline const QColor corSomenteLeitura(0xE8, 0xE8, 0xE8);

void ModoConsulta(QWidget* formulario);
void ModoEdicao(QWidget* formulario);

// For MDI children the main window's menus follow the state: the main
// window registers what to do (true = editing: lock menus and side bar).
void setEstadoJanelaPrincipal(std::function<void(bool editando)> f);

} // namespace platform::ui
