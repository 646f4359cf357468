// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit4.h"
#include "ui_Unit4.h"

#include <QtWidgets>

// Sets up a form whose single connected button closes it; Form4 begins null and must be assigned
// before Unit2's Button1 uses it.
TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    applyLayout();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

TForm4::~TForm4() = default;

void TForm4::Button1Click()
{
    Close();
}
