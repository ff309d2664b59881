#pragma once
// "ALV-tuloste kuvaruudulle": a VAT printout shown on screen, one list line
// per line of the printout file. Filled by Nayta; a second call replaces the
// lines and the caption. The text size lasts while the window is loaded.
#include "platform/forms/lomake.h"

#include <QStringList>

class QListWidget;

class formALVruutu : public Tyoikkuna {
    Q_OBJECT
public:
    explicit formALVruutu(QWidget* parent = nullptr);

    QListWidget* listTuloste = nullptr;

    // Replaces the lines and the caption, shows the window in normal state
    // at the top of the main window at its inner height, and focuses it.
    void Nayta(const QStringList& rivit, const QString& otsikko);
    // "&6" … "1&0": only the chosen size ticked, the list in that size.
    void menuMuokkaaFont_Click(int koko);
    void menuTiedostoSuljeIkkuna_Click();
    // The line of gNaytettavatRivit at a list index.
    QString listTuloste_QueryItem(int indeksi) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The window's loaded instance (made when none), filled and shown.
void NaytaALVruudulla(const QStringList& rivit, const QString& otsikko);
