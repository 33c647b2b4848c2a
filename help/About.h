#pragma once
// The About box: the product name and version over a picture, and the licence's notices below.

#include <QDialog>

class QKeyEvent;

/// The modal "Info" window; it keeps no state. A missing picture leaves the plain colour.
/// Its widgets carry the names of the original design (Image1, Label1, Label4, Label3, BitBtn1);
/// the GNU GPL's notices lie below that design, in LegalNotice.
class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TFormAbout* FormAbout;
