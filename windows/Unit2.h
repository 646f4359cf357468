// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TForm.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The LAN window: the network of three computers, the ban marks, the
// administrator's panel and the menu.
class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // "Gra" > "Wyjscie": closes this window.
    void Wyjscie1Click();
    // "Więcej..." of computer 2: shows its card.
    void Button2Click();
    // "Więcej..." of computer 1: shows its card.
    void Button1Click();
    // "Usuń z sieci" of computer 2.
    void Button3Click();
    // "Dodaj do sieci" of computer 2.
    void Button5Click();
    // "Usuń z sieci" of computer 1.
    void Button4Click();
    // "Dodaj do sieci" of computer 1.
    void Button6Click();
    // "Zbanuj" of computer 2.
    void ZbanujClick();
    // "Zdejmij Bana" of computer 2.
    void Button7Click();
    // "Zbanuj" of computer 1.
    void Button8Click();
    // "Zdejmij Bana" of computer 1.
    void Button9Click();
    // "Informacje" > "O Zarn": the About message.
    void OZa1Click();

private:
    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2 *Form2;
