// The start-up window: the program's name, description, notice and version for three
// seconds, then the main window.
#pragma once

#include <QTimer>

#include "platform/forms.h"

class QGroupBox;
class QLabel;

class frmSplash : public Form {
public:
    static constexpr const char* FormName = "frmSplash";
    frmSplash();

    QGroupBox* Frame1;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QTimer* SplashTimer;

private:
    void SplashTimer_Timer();
};
