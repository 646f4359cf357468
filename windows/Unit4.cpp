#include "Unit4.h"
#include "ui_Unit4.h"

#include <QtWidgets>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    applyLayout();
}

TForm4::~TForm4() = default;
