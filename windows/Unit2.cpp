// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"
#include "ui_Unit2.h"

#include "AdminSetting.h"
#include "TApplication.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QtWidgets>

// Turns each click or menu action into one direct effect: opening another window, showing or
// hiding one picture or label, showing a message, or closing this window. The constructor fills
// the form, sets the name labels and makes the connections. Which pictures and labels are on is
// held nowhere but in the widgets' own visibility.
TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm2>())
{
    // Creates the widgets that the ui pointers refer to, so it comes before every other use of ui.
    ui->setupUi(this);
    ui->Label1->setText(AdminLogin);
    ui->Label2->setText(QStringLiteral("  ") + AdminLogin);
    applyLayout();

    connect(ui->Wyjscie1, &QAction::triggered, this, &TForm2::Wyjscie1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm2::Button5Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm2::Button6Click);
    connect(ui->Zbanuj, &QPushButton::clicked, this, &TForm2::ZbanujClick);
    connect(ui->Button7, &QPushButton::clicked, this, &TForm2::Button7Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TForm2::Button8Click);
    connect(ui->Button9, &QPushButton::clicked, this, &TForm2::Button9Click);
    connect(ui->OZa1, &QAction::triggered, this, &TForm2::OZa1Click);
}

TForm2::~TForm2() = default;

void TForm2::Wyjscie1Click()
{
    Close();
}

// The numbers cross over: Button2 opens Form3 and Button1 opens Form4.
void TForm2::Button2Click()
{
    Form3->Show();
}

void TForm2::Button1Click()
{
    Form4->Show();
}

// Button3 and Button5 are a pair acting on Image2, as Button4 and Button6 are on Image1; repeating
// a click changes nothing.
void TForm2::Button3Click()
{
    ui->Image2->setVisible(false);
}

void TForm2::Button5Click()
{
    ui->Image2->setVisible(true);
}

void TForm2::Button4Click()
{
    ui->Image1->setVisible(false);
}

void TForm2::Button6Click()
{
    ui->Image1->setVisible(true);
}

// The ban is only this label's visibility; Button7 hides it again.
void TForm2::ZbanujClick()
{
    ui->Label7->setVisible(true);
}

void TForm2::Button7Click()
{
    ui->Label7->setVisible(false);
}

void TForm2::Button8Click()
{
    ui->Label8->setVisible(true);
}

void TForm2::Button9Click()
{
    ui->Label8->setVisible(false);
}

void TForm2::OZa1Click()
{
    Application->ShowMessage(QStringLiteral("Zarn Wersja 1.0 "));
}
