// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit3.h"
#include "ui_Unit3.h"

#include <QtWidgets>

// Builds its form, applies the layout and connects one button that closes the window; Form3 stays
// null until it is assigned elsewhere.
TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    applyLayout();

    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click()
{
    Close();
}
