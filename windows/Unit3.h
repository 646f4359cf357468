// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TForm.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The card of computer 2: who uses it, what is known of the computer and
// the captured portrait.
class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    // "OK": closes the card.
    void Button1Click();

private:
    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3 *Form3;
