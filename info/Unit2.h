#pragma once

#include "InfoDialog.h"

// The About window: title, subject, terms of use and the picture strip.
class Tform2 : public InfoDialog {
    Q_OBJECT
public:
    explicit Tform2(QWidget* owner);
};
