#pragma once
// The program's entry sequence without its message loop, and the program
// started on a fresh installation, for the tests of the main window.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "../core/instalacao_fixture.h"
#include "app/uEntrada.h"
#include "core/PrincipalPE.h"
#include "platform/ui/messagebox.h"

// Runs the entry sequence without its message loop; frees everything after.
struct Entrada {
    Entrada() { status = ExecutaEntrada(*qobject_cast<QApplication*>(QCoreApplication::instance()), false); }
    ~Entrada() { FinalizaEntrada(); }
    int status = -1;
};

// The program started on a fresh installation: its main window `w`, every
// message box in `caixas`.
class ProgramaAberto : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w); }

    std::unique_ptr<testsupport::TempInstallation> inst = corefixture::instalacao();
    platform::ui::RecordingSink caixas;
    Entrada entrada;
    TFrmPrincipalMORVA2023* const w = FrmPrincipalMORVA2023;
};
