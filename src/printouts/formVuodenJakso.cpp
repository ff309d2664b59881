/*
 * Asks for the first and last journal of a run and for a destination, then starts the matching
 * listing. The form keeps three lists in step: a hidden one with the table names and two visible
 * ones with display names, so a position in a visible list finds the table.
 * VuodenPaivakirjaPaperille directs the whole course: it shows the form, stops on a cancel, reads
 * the range and picks the output. For the two file outputs TallennaNimella first asks for a path,
 * and an empty one ends the run.
 */
#include "printouts/formVuodenJakso.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

formVuodenJakso::formVuodenJakso(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formVuodenJakso"));
    setWindowTitle(QStringLiteral("Päiväkirja koko tilikaudelta"));
    auto* jakso = LuoKontrolli<QLabel>(this, QStringLiteral("lablJakso"));
    jakso->setText(QStringLiteral("Jakso"));
    auto* kuusta = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuusta"));
    kuusta->setText(QStringLiteral("Kuusta"));
    auto* kuuhun = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuuhun"));
    kuuhun->setText(QStringLiteral("Kuuhun"));
    listKuut = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuut"));
    // Never shown to the user, but Jakso needs it to get from a chosen position back to the table
    // name.
    listKuut->hide();
    listKuusta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuusta"));
    listKuuhun = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuuhun"));
    auto* kehys = LuoKontrolli<QGroupBox>(this, QStringLiteral("Frame3D1"));
    kehys->setTitle(QStringLiteral("tulostetaan"));
    // The buttons are children of the frame, which makes them exclude one another. None is checked
    // here.
    opthtml = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("opthtml"));
    opthtml->setText(QStringLiteral("Levylle html (koe)"));
    optLevyTab = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optLevyTab"));
    optLevyTab->setText(QStringLiteral("levylle (tab)"));
    optPaperi = LuoKontrolli<QRadioButton>(kehys, QStringLiteral("optPaperi"));
    optPaperi->setText(QStringLiteral("paperille"));
    auto* valinnat = new QVBoxLayout(kehys);
    valinnat->addWidget(opthtml);
    valinnat->addWidget(optLevyTab);
    valinnat->addWidget(optPaperi);
    auto* ruudukko = new QGridLayout;
    ruudukko->addWidget(jakso, 0, 0, 1, 2);
    ruudukko->addWidget(kuusta, 1, 0);
    ruudukko->addWidget(listKuusta, 1, 1);
    ruudukko->addWidget(kuuhun, 2, 0);
    ruudukko->addWidget(listKuuhun, 2, 1);
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ruudukko);
    asettelu->addWidget(kehys);
    asettelu->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &Lomake::Hyvaksy);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    se_DebugOtsikko(this);
    // Without an open session the lists stay empty until AlustaKuustaKuuhun is called.
    if (Kirjanpitoistunto* istunto = AvoinIstunto())
        AlustaKuustaKuuhun(istunto->db());
}

void formVuodenJakso::AlustaKuustaKuuhun(Tietokanta& db)
{
    Suojaa(632, QString(), QStringLiteral("AlustaKuustaKuuhun"), [&] {
        // All three are emptied together, so a second call does not add to old rows or shift one
        // list against the others.
        listKuut->clear();
        listKuusta->clear();
        listKuuhun->clear();
        for (const QString& t : db.Taulut()) {
            if (!OnkoPaivakirja(t))
                continue;
            // Each journal adds one row to every list, so equal positions mean the same journal.
            // Sorting or filtering only one of them would make Jakso return another journal's
            // serial.
            listKuut->addItem(t);
            listKuusta->addItem(PvkNayttonimi(t));
            listKuuhun->addItem(PvkNayttonimi(t));
        }
        // The whole period is the starting choice: with 12 journals, positions 0 and 11. With none
        // there is nothing to select.
        if (listKuut->count() > 0) {
            listKuusta->setCurrentIndex(0);
            listKuuhun->setCurrentIndex(listKuuhun->count() - 1);
        }
    });
}

VuodenJakso formVuodenJakso::Jakso() const
{
    VuodenJakso j;
    // The serial comes from the table name at the same position, not from the display name: the
    // third row of listKuusta reads item 2 of listKuut. With empty lists the position is -1 and
    // itemText gives an empty name.
    j.ensimmainen = PvkSarjaNumero(listKuut->itemText(listKuusta->currentIndex()));
    j.viimeinen = PvkSarjaNumero(listKuut->itemText(listKuuhun->currentIndex()));
    j.kuusta = listKuusta->currentText();
    j.kuuhun = listKuuhun->currentText();
    return j;
}

namespace {
// The save dialog of the run's files starts in the company folder, then
// where it was last.
QString TallennaNimella(const QString& otsikko, const QString& suodatin, const QString& paate)
{
    // Kept between calls while the program runs and shared by the web page and the text file.
    // gYritysKansio is read only while this is empty.
    static QString kansio;
    if (kansio.isEmpty())
        kansio = gYritysKansio + QLatin1Char('/');
    QString polku = UI().TallennaTiedosto(otsikko, kansio, suodatin);
    if (polku.trimmed().isEmpty())
        return QString();
    // The ending is added only when the name has none: "raportti" becomes "raportti.htm", while
    // "raportti.v2" stays as typed.
    if (QFileInfo(polku).suffix().isEmpty())
        polku += QLatin1Char('.') + paate;
    // Asked about the final path, ending included. A refusal returns before the folder is
    // remembered, so the next dialog starts where it would have.
    if (!SaakoAvataYrityksenTiedoston(polku))
        return QString();
    kansio = QFileInfo(polku).absolutePath() + QLatin1Char('/');
    return polku;
}
} // namespace

void VuodenPaivakirjaPaperille()
{
    Suojaa(60, QString(), QStringLiteral("VuodenPaivakirjaPaperille"), [] {
        // Unloads an earlier form of this name, so that the choices start afresh.
        Unload(QStringLiteral("formVuodenJakso"));
        auto* f = new formVuodenJakso;
        f->setWindowTitle(KielelleRuu(QStringLiteral("Päiväkirja koko tilikaudelta")));
        // The modal call returns once the form is hidden. The form is not destroyed then, so its
        // lists and buttons can still be read below.
        f->Show(vbModal);
        if (gPeruttu != 0)
            return;
        const VuodenJakso j = f->Jakso();
        Kirjanpitoistunto& istunto = Istunto();
        const PvkSarakkeet s = PvkSarakkeetNyt();
        if (f->opthtml->isChecked()) {
            const QString polku = TallennaNimella(QStringLiteral("Vuoden päiväkirja levylle nettisivuksi"),
                                                  KielelleRuu(QStringLiteral("html-tiedosto (*.htm)|*.htm||")),
                                                  QStringLiteral("htm"));
            if (polku.isEmpty())
                return;
            bool ok = false;
            {
                // The block ends the life of `t` before the browser is opened.
                Tiimalasi t;
                ok = VuodenPvkLevylleHtml(istunto, s, j, polku);
            }
            // The page is opened only when it was written successfully.
            if (ok)
                se_AvaaUrl(QUrl::fromLocalFile(polku).toString());
        } else if (f->optPaperi->isChecked()) {
            Tiimalasi t;
            // This is the overload that takes the session, the columns and the range, not a call
            // back into this function.
            VuodenPaivakirjaPaperille(istunto, s, j);
        } else {
            // Reached with optLevyTab chosen and also with no button checked, so the TAB file is
            // the default output.
            const QString polku = TallennaNimella(KielelleRuu(QStringLiteral("Vuoden päiväkirja levylle")),
                                                  KielelleRuu(QStringLiteral("Tekstitiedostot (*.txt)|*.txt||")),
                                                  QStringLiteral("txt"));
            if (polku.isEmpty())
                return;
            // Created only after the save dialog has been answered, so it covers the writing and
            // not the wait for the user.
            Tiimalasi t;
            VuodenPvkLevylleErottimella(istunto, s, j, polku);
        }
    });
}
