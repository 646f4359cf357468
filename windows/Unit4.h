// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TForm.h"

#include <memory>

namespace Ui {
class TForm4;
}

// The card of computer 1: who uses it, what is known of the computer and
// the captured portrait.
class TForm4 : public TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // "OK": closes the card.
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4 *Form4;
