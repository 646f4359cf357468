// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "ui_Unit1.h"

#include "AdminSetting.h"
#include "ConsoleMemo.h"
#include "Unit2.h"

#include <QtWidgets>

// Compares the typed name with AdminLogin and, on a match, writes a line to the memo and reveals
// the button that opens Form2.
TZarn *Zarn = nullptr;

TZarn::TZarn(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TZarn>())
{
    ui->setupUi(this);
    ui->Logowanie->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    applyLayout();

    connect(ui->Button1, &QPushButton::clicked, this, &TZarn::Button1Click);
    connect(ui->OK, &QPushButton::clicked, this, &TZarn::OKClick);
}

TZarn::~TZarn() = default;

void TZarn::Button1Click()
{
    // A name that differs, even in case, leaves the window as it was, with no message.
    if (ui->LabeledEdit1->text() != AdminLogin)
        return;
    appendConsoleLine(ui->Logowanie, QStringLiteral("Zalogowany jako ") + AdminLogin +
                                         QStringLiteral(" wcisnij OK aby przejsc do gry"));
    ui->OK->setVisible(true);
}

void TZarn::OKClick()
{
    // Form2 starts out null, so it must be assigned before this click.
    Form2->Show();
}
