#pragma once
// The company's notes box that the period list shows: the text box
// txtMuistio with "Tallenna", "Kopioi", "liitä" and "irrota". The notes are
// kept in "muistio.oma" of the company folder (form-state format); the box
// saves when it loses the focus. While it has the focus the host's default
// button is off, so Enter makes a new line (signal oletusnappi).
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class muistiolaatikko : public QWidget {
    Q_OBJECT
public:
    explicit muistiolaatikko(QWidget* parent = nullptr);
    QPlainTextEdit* txtMuistio;
    QPushButton* cmdTallenna;
    QPushButton* cmdKopioi;
    QPushButton* cmdLiita;
    QPushButton* cmdIrrota;
    // Reads the notes of the open company (gTyoKansio).
    void Lue();
    bool Tallenna();
signals:
    // false while the box has the focus, true when it leaves it.
    void oletusnappi(bool kaytossa);
protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
