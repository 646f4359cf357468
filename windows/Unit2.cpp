#include "Unit2.h"
#include "ui_Unit2.h"

#include <QtWidgets>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    applyLayout();
}

TForm2::~TForm2() = default;
