// SPDX-FileCopyrightText: 2026 The Zarn developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "TForm.h"

#include <memory>

namespace Ui {
class TZarn;
}

// The login window, the program's main window.
class TZarn : public TForm {
    Q_OBJECT
public:
    explicit TZarn(QWidget *parent = nullptr);
    ~TZarn() override;

    // "Zaloguj": the typed name, exactly as typed, against AdminLogin.
    void Button1Click();
    // "OK": shows the LAN window.
    void OKClick();

private:
    std::unique_ptr<Ui::TZarn> ui;
};

extern TZarn *Zarn;
