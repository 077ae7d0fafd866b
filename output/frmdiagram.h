// The flux diagram window: the steady state of the last Compute as fluxes, fugacities and
// concentrations written over a picture of the fish in its water, filled once when it loads.
//
// The picture is Images/OMBREL_Diag.svg of the program folder, drawn at the window's top
// left corner at its own size (its units are twips). Without a readable picture the window
// opens all the same, with its labels on the plain background.
//
// Printing: load the window unseen (Forms::get("frmDiagram")), set the print-only labels
// lblSimID and lblDate and hide cmdDiag_OK and cmdDiag_Help as the printout needs, then call
// paintDiagram, and unload the window afterwards.
#pragma once

#include <QRectF>

#include "platform/forms.h"

class NameLabel;
class QLabel;
class QPainter;
class QSvgRenderer;
class VbButton;

class frmDiagram : public Form {
public:
    static constexpr const char* FormName = "frmDiagram";
    frmDiagram();
    ~frmDiagram() override;

    // Fills the name labels and every value label from the simulation state.
    void SetForm();

    // Paints the window's client area as it stands (background, picture and every control
    // that is not hidden, without the window's border) scaled into `target`, on any
    // painter: a printer's, a PDF's, an image's. The picture and the labels are drawn as
    // vectors and text, so a PDF keeps every label as text. Works while the window is
    // hidden; the painter's state is left as it was.
    void paintDiagram(QPainter& painter, const QRectF& target);

    QLabel* Label11;
    QLabel* lblVersion;
    QLabel* Label14;
    NameLabel* Label1;  // the chemical's name
    QLabel* Label13;
    NameLabel* Label12;  // the fish's name
    QLabel* lblMedium[8];

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* lblGutFlux[5];
    QLabel* Label9;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label2;
    QLabel* Label17;
    QLabel* Label23;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label21;
    QLabel* Label22;
    QLabel* Label20;

    QLabel* lblSimID;
    QLabel* lblDate;
    VbButton* cmdDiag_OK;
    VbButton* cmdDiag_Help;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadPicture();
    void paintPicture(QPainter& painter);
    void cmdDiag_OK_Click();
    void cmdDiag_Help_Click();

    QSvgRenderer* picture_;
};
