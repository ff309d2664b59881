#pragma once
// "Tilinpäätöksen tulostaminen (ent. Tasekirja)": the opening part (cover
// page and annual report) and the closing part (notes) of the statement
// book as two documents of the company, edited in the word processor, and
// the statements of two periods side by side.
#include "platform/forms/lomake.h"

class QLineEdit;
class QPushButton;

// The default part: the company folder, the period database's name up to
// its first "." and `loppu` ("_tilinpäätöksen_alkuosa.odt").
QString TasekirjanOsa(const QString& loppu);
// The part's name for a copy of `malli`: a text document's ending (".odt",
// ".doc", ".docx", ".rtf", ".txt") swapped for the model's, so the copy's
// name tells its format; any other name stays.
QString TasekirjanOsaMallinMuotoon(const QString& osa, const QString& malli);
// "tasemallit.oma" in the data root: the caption of the model button on
// its first line, the addresses it opens on the lines after it.
QString TasemallitTiedosto();
// "tasekrja.oma" in the data root: the word processor of every company's
// statement book, the main user's setting.
QString TasekirjanOhjelmaTiedosto();

class formTasekirja : public Lomake {
    Q_OBJECT
public:
    explicit formTasekirja(QWidget* parent = nullptr);

    QLineEdit* textTeksturi;
    QLineEdit* textAlkuosa;
    QLineEdit* textLoppuosa;
    QPushButton* cmndMuokkaaAlkuosa;
    QPushButton* cmndMuokkaaLoppuosa;
    QPushButton* cmndKaksiRinnan;
    QPushButton* cmdAvaaTasekirjamalleja;
    QPushButton* cmndPoistu;

public slots:
    void cmndMuokkaaAlkuosa_Click();
    void cmndMuokkaaLoppuosa_Click();
    void cmndKaksiRinnan_Click();
    void cmdAvaaTasekirjamalleja_Click();
    void cmndPoistu_Click();

private:
    void muokkaa(QLineEdit* osa);
    QStringList osoitteet_;
};
