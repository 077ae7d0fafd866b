// The main window: the four input steps in their order, Compute, the outputs and tools.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class VbButton;

class frmMain : public QWidget {
public:
    static constexpr const char* FormName = "frmMain";
    frmMain();
    ~frmMain() override;

    void SetScreenLayout();
    // Places the frames for a screen size text such as "1024x768".
    void applyScreenLayout(const QString& screenSize);
    void ProgInitialize();
    // Writes the current, computed simulation to the file at `path`, replacing it as a whole;
    // false, after telling the user why, when the file could not be written (an existing file
    // of that name is then left as it was).
    bool SaveFile(const QString& path);

    QGroupBox* fmInputs;
    VbButton *cmdUseID, *cmdChemP, *cmdEnvP, *cmdEmis;
    QLabel *Image1, *Image6, *Image2, *Image3, *Image4;
    VbButton* cmdRunSm;
    QGroupBox* fmOutpt;
    VbButton *cmdChemParm, *cmdEnvParm, *cmdResults, *cmdDiag;
    QGroupBox* fmCalc;
    VbButton* cmdCalcs;
    QGroupBox* Frame3;
    VbButton *cmdNewSm, *cmdPrint, *cmdFile;
    QGroupBox* Frame2;
    VbButton *cmdAbout, *cmdHelp, *cmdQuit;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setOutputs(bool enabled);
    void setTools(bool enabled);
    void startState();
    void openInput(const char* form);
    void openOutput(const char* form);

    void cmdUseID_Click();
    void cmdRunSm_Click();
    void cmdNewSm_Click();
    void cmdPrint_Click();
    void cmdFile_Click();
    void cmdAbout_Click();
    void cmdHelp_Click();
    void cmdQuit_Click();
};

// The places of the six movable controls for a screen size text, in twips; none for the
// designed places.
struct ScreenLayout {
    int fmInputs[2], cmdRunSm[2], fmOutpt[2], fmCalc[2], Frame3[2], Frame2[2];
};
const ScreenLayout* screenLayoutFor(const QString& screenSize);
