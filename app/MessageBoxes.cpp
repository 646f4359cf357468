#include "MessageBoxes.h"

#include <QMessageBox>

MessageBoxes::~MessageBoxes() = default;

void MessageBoxes::exec(QMessageBox &box)
{
    box.exec();
}
