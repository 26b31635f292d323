#pragma once

#include "InfoDialog.h"

// The Contents window: the formatted explanation of the four plots.
class Tform3 : public InfoDialog {
    Q_OBJECT
public:
    explicit Tform3(QWidget* owner);
};
