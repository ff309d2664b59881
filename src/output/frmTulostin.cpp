/*
 * Lets the user choose a printer and a number of copies for a printout, and holds the printer
 * helpers that the settings window also uses. NaytaFrmTulostin runs the window from loading to
 * unloading; the result is not returned but left in the shared Printer() object and in gPeruttu.
 * Form_Load restores the saved choices and fills the list from one of three sources. Picking a
 * name only tries the printer out and puts the former one back, while OK and the properties button
 * really change the selection.
 */
#include "output/frmTulostin.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "output/kohteet.h"
#include "output/tulostusasetukset.h"
#include "output/tulostustyo.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <cmath>

// The label's own handling runs first, then the signal goes out on the press of whichever mouse
// button, not on release.
void Napsautettava::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit napsautettu();
}

// Compares in lower case and knows the English and the Finnish wording. The space after the word
// belongs to the match: "Laser 1 (Redirected 3)" is recognised, "Laser 1 (redirected)" is not.
bool OnUudelleenohjattu(const QString& nimi)
{
    const QString p = nimi.toLower();
    return p.contains(QStringLiteral("(redirected ")) || p.contains(QStringLiteral("(uudelleenohjattu "));
}

QStringList HaeTulostimetApilla()
{
    return Printer().Tulostimet();
}

// The name is joined straight to gJuurenPolku, which must therefore already end in a separator.
QString TulostinrajausTiedosto()
{
    return gJuurenPolku + QStringLiteral("tulostimet.oma");
}

// Gives one name per line, each ended with CR LF, the last one too; with no printers the text is
// empty. Form_Load reads the same layout back from the filter file.
QString TulostinnimetTekstina(bool ilmanUudelleenohjattuja)
{
    QString teksti;
    for (const QString& t : Printer().Tulostimet())
        if (!ilmanUudelleenohjattuja || !OnUudelleenohjattu(t))
            teksti += t + QStringLiteral("\r\n");
    return teksti;
}

// Opens the page setup dialog on the current printer, so the caller has to select the wanted
// printer first. The PDF printer, or one with no QPrinter behind it, returns without a dialog.
// Exceptions end here: they are logged with the step reached (for example 3 when the dialog
// failed) and the caller carries on.
void MaaritaKirjoitin(QWidget* ikkuna)
{
    QString vaihe = QStringLiteral("1");
    try {
        Tulostin& p = Printer();
        if (p.DeviceName() == PdfTulostimenNimi)
            return;
        vaihe = QStringLiteral("2");
        QPrinter* q = p.QtTulostin();
        if (!q)
            return;
        vaihe = QStringLiteral("3");
        QPageSetupDialog d(q, ikkuna);
        d.exec();   // a cancel changes nothing and says nothing
        vaihe = QStringLiteral("4");
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 0, QString(),
                          QStringLiteral("MaaritaKirjoitin, paikka = ") + vaihe);
    }
}

// The constructor only builds the controls, so Form_Load must be called by hand before the window
// is shown; otherwise the printer list would be empty.
void NaytaFrmTulostin()
{
    auto* f = new frmTulostin();
    f->Form_Load();
    f->Show(vbModal);
    Unload(f);
}

frmTulostin::frmTulostin(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmTulostin"));
    setWindowTitle(QStringLiteral("Valitse tulostin"));
    auto* g = new QGridLayout(this);
    auto* ohje = new QLabel(QStringLiteral("Valitse tulostin. Valinta ei vaihda järjestelmän oletuskirjoitinta:"), this);
    ohje->setObjectName(QStringLiteral("lblOhje"));
    lst = new QComboBox(this);
    lst->setObjectName(QStringLiteral("lst"));
    lblKpl = new QLabel(QStringLiteral("Tulosteita kpl"), this);
    lblKpl->setObjectName(QStringLiteral("lblKpl"));
    txtKpl = new QComboBox(this);
    txtKpl->setObjectName(QStringLiteral("txtKpl"));
    txtKpl->setEditable(true);
    lblVainYksiKopio = new QLabel(QStringLiteral("(tulosteita aina 1 kpl)"), this);
    lblVainYksiKopio->setObjectName(QStringLiteral("lblVainYksiKopio"));
    lblRajattu = new Napsautettava(this);
    lblRajattu->setObjectName(QStringLiteral("lblRajattu"));
    chkPiilotaRedirectPrinters = new QCheckBox(QStringLiteral("Piilota (redirected -tulostimet"), this);
    chkPiilotaRedirectPrinters->setObjectName(QStringLiteral("chkPiilotaRedirectPrinters"));
    cmdOK = new QPushButton(QStringLiteral("&Tulosta!"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    cmdOminaisuudet = new QPushButton(QStringLiteral("Ominaisuudet..."), this);
    cmdOminaisuudet->setObjectName(QStringLiteral("cmdOminaisuudet"));
    auto* varoitus = new QLabel(
        QStringLiteral("(HUOM! Tämän painikkeen painaminen ja ominaisuuksien asettaminen saattaa vaihtaa "
                       "järjestelmän oletuskirjoittimen)"),
        this);
    varoitus->setObjectName(QStringLiteral("lblVaroitus"));
    varoitus->setWordWrap(true);
    cmdTulostimienNimetLeikeP = new QPushButton(QStringLiteral("Tulostimien nimet leikepöydälle"), this);
    cmdTulostimienNimetLeikeP->setObjectName(QStringLiteral("cmdTulostimienNimetLeikeP"));

    g->addWidget(ohje, 0, 0, 1, 3);
    g->addWidget(lst, 1, 0, 1, 3);
    g->addWidget(lblKpl, 2, 0);
    // Shares the grid cell of lblKpl. Form_Load hides this one, and lst_Click shows one of the two
    // at a time.
    g->addWidget(lblVainYksiKopio, 2, 0);
    g->addWidget(txtKpl, 2, 1);
    g->addWidget(chkPiilotaRedirectPrinters, 3, 0, 1, 3);
    g->addWidget(lblRajattu, 4, 0, 1, 3);
    g->addWidget(cmdOminaisuudet, 5, 0);
    g->addWidget(varoitus, 5, 1, 1, 2);
    g->addWidget(cmdTulostimienNimetLeikeP, 6, 0);
    g->addWidget(cmdOK, 7, 1);
    g->addWidget(cmdPeruuta, 7, 2);

    // QComboBox::activated comes only from the user's own choice. Setting the index in code, as
    // ValitseNykyinen does, therefore does not start the printer probe of lst_Click; the same
    // holds for clicked on the check box below.
    connect(lst, &QComboBox::activated, this, &frmTulostin::lst_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTulostin::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &frmTulostin::cmdPeruuta_Click);
    connect(cmdOminaisuudet, &QPushButton::clicked, this, &frmTulostin::cmdOminaisuudet_Click);
    connect(chkPiilotaRedirectPrinters, &QCheckBox::clicked, this, &frmTulostin::chkPiilotaRedirectPrinters_Click);
    connect(cmdTulostimienNimetLeikeP, &QPushButton::clicked, this, &frmTulostin::cmdTulostimienNimetLeikeP_Click);
    connect(lblRajattu, &Napsautettava::napsautettu, this, &frmTulostin::lblRajattu_Click);
}

// Filters by the state of the check box, so that state must be loaded before the list is filled.
QStringList frmTulostin::Asennetut() const
{
    QStringList nimet;
    for (const QString& t : Printer().Tulostimet())
        if (!chkPiilotaRedirectPrinters->isChecked() || !OnUudelleenohjattu(t))
            nimet << t;
    return nimet;
}

// A current printer that is not in the list gives index -1, which leaves the box without a choice.
// OK then finds no installed printer by that text and keeps the current one.
void frmTulostin::ValitseNykyinen()
{
    lst->setCurrentIndex(lst->findText(Printer().DeviceName(), Qt::MatchExactly));
}

void frmTulostin::Form_Load()
{
    Suojaa(5503, QStringLiteral("frmTulostin"), QStringLiteral("Form_Load"), [&] {
        if (gDebugTila)
            setWindowTitle(windowTitle() + QStringLiteral(" - frmTulostin"));
        lblVainYksiKopio->hide();
        txtKpl->clear();
        // The numbers are suggestions, since the box is editable and takes larger counts too.
        for (int i = 1; i <= 100; ++i)
            txtKpl->addItem(QString::number(i));
        // Has to come before the list is filled, because Asennetut reads the check box restored
        // here.
        se_LueFormi(gTyoKansio + QStringLiteral("tulostin.oma"), this);
        // A missing, blank or too small count becomes 1: a stored "0" turns into "1", a stored "3"
        // stays.
        if (txtKpl->currentText().trimmed().isEmpty() || fe_yleisval(txtKpl->currentText()) < 1)
            txtKpl->setCurrentText(QStringLiteral("1"));
        lst->clear();
        const QString rajaus = TulostinrajausTiedosto();
        // The sources in order of precedence: this setting, then the filter file, then the
        // installed printers. When the setting is on, the filter file is not looked at even if it
        // exists.
        if (ValintaruutuTiedostossa(OhjelmanTiedosto(QStringLiteral("kysytulo.oma")),
                                    QStringLiteral("chkHaeTulostimetAPIlla"))) {
            for (const QString& t : HaeTulostimetApilla())
                if (!t.trimmed().isEmpty())
                    lst->addItem(t);
            // The placeholder is not an installed name, so lst_Click and cmdOK_Click, which both
            // check for that, never try to select it.
            if (lst->count() == 0)
                lst->addItem(QStringLiteral("[No printers available]"));
        } else if (fe_OnkoTiedosto(rajaus)) {
            lblRajattu->setText(QStringLiteral("(valittavissa olevat tulostimet rajattu, ks ") + rajaus +
                                QLatin1Char(')'));
            lblRajattu->show();
            const QStringList asennetut = Printer().Tulostimet();
            bool pika = false;
            for (const QString& rivi : LueRivit(rajaus)) {
                if (rivi.trimmed().isEmpty())
                    continue;
                // The switch word is recognised only while nothing has been listed, and only once.
                // With the lines "pika", "Laser 1" the name is listed unchecked; with "Laser 1"
                // alone it is listed only if such a printer is installed.
                if (lst->count() == 0 && !pika && rivi.trimmed().compare(QStringLiteral("pika"), Qt::CaseInsensitive) == 0) {
                    pika = true;
                    continue;
                }
                if (pika) {
                    lst->addItem(rivi);
                    continue;
                }
                // The names must agree exactly, in letter case and in spaces around them as well.
                for (const QString& t : asennetut)
                    if (t == rivi)
                        lst->addItem(rivi);
            }
            chkPiilotaRedirectPrinters->hide();
        } else {
            lblRajattu->hide();
            lst->addItems(Asennetut());
            // Looks through all installed printers and not the filtered list. With the box ticked
            // the filtered list has no redirected names, so the box would hide itself and could
            // not be unticked again.
            bool uudelleenohjattuja = false;
            for (const QString& t : Printer().Tulostimet())
                uudelleenohjattuja = uudelleenohjattuja || OnUudelleenohjattu(t);
            chkPiilotaRedirectPrinters->setVisible(uudelleenohjattuja);
        }
        // Done before ValitseNykyinen, which reads the current printer's name. A failure here is
        // ignored so that the window still opens with its list.
        try {
            Printer().AsetaTrackDefault(true);
        } catch (...) {
        }
        ValitseNykyinen();
    });
}

// Tries out the chosen printer by selecting it and asking for two copies, shows what came of it,
// and then restores the former printer, tracking and count. The choice itself takes effect only in
// cmdOK_Click, which reads the list again.
void frmTulostin::lst_Click()
{
    Suojaa(230420, QStringLiteral("frmTulostin"), QStringLiteral("lst_Click"), [&] {
        // The three values must be read before ValitseTulostin below, as the probe changes the
        // selection and the count.
        Tulostin& p = Printer();
        const QString muistettu = p.DeviceName();
        const bool seurasi = p.TrackDefault();
        const int kopiot = p.Copies();
        const QString valinta = lst->currentText();
        if (p.Tulostimet().contains(valinta) && p.ValitseTulostin(valinta)) {
            // Back to the normal look first, so that the mark of a single-copy printer picked
            // earlier does not stay for this one.
            lblKpl->show();
            txtKpl->show();
            lblVainYksiKopio->hide();
            try {
                // Two is the smallest count that a printer limited to one copy refuses.
                p.AsetaCopies(2);
            } catch (const Virhe& v) {
                if (v.numero == virhe::TulostinVirhe) {
                    MsgBox(QStringLiteral("Tulostinta '") + valinta + QStringLiteral("' (index: ") +
                               QString::number(lst->currentIndex()) +
                               QStringLiteral(") ei löydy tai sille ei voi tulostaa.\r\nValitse toinen tulostin"),
                           vbExclamation, QStringLiteral("TULOSTIN EI KÄYTETTÄVISSÄ (lst_Click.1.2)"));
                } else {
                    // Any other error number is taken as a refusal of the count and not of the
                    // printer: the printer stays usable, but the count box gives way to the
                    // single-copy note.
                    lblVainYksiKopio->show();
                    lblKpl->hide();
                    txtKpl->hide();
                }
            }
        }
        // The probe leaves the printer as it was, also after an unusable one.
        p.ValitseTulostin(muistettu);
        if (seurasi)
            p.AsetaTrackDefault(true);
        // Comes after the former printer is back, so the count goes to that one and not to the
        // probed one. A count of 0 or less is not written back, and a refusal is ignored.
        if (kopiot > 0) {
            try {
                p.AsetaCopies(kopiot);
            } catch (...) {
            }
        }
    });
}

// Saves the form, selects the printer and sets the copies, in that order, and closes the window
// only when all of it has succeeded. The saved choices therefore remain even if the printer is
// then refused.
void frmTulostin::cmdOK_Click()
{
    try {
        se_TallennaFormi(gTyoKansio + QStringLiteral("tulostin.oma"), this);
        gPeruttu = 0;
        Tulostin& p = Printer();
        const QString valinta = lst->currentText();
        // The empty choice and the placeholder fail this test and leave the current printer in
        // use.
        if (p.Tulostimet().contains(valinta))
            p.ValitseTulostin(valinta);
        // Decimals are cut off and anything below one becomes one: 2.9 gives 2, while 0.5 and -3
        // give 1.
        int kopiot = int(std::trunc(fe_yleisval(txtKpl->currentText())));
        if (kopiot <= 0)
            kopiot = 1;
        try {
            p.AsetaCopies(kopiot);
        } catch (const Virhe& v) {
            if (v.numero == virhe::TulostinVirhe) {
                MsgBox(QStringLiteral("Tulostinta ei löydy tai sille ei voi tulostaa.\r\nValitse toinen tulostin"),
                       vbExclamation, QStringLiteral("TULOSTIN EI KÄYTETTÄVISSÄ (click.1)"));
                // Leaves without Hyvaksy, so the window stays open for another choice.
                return;
            }
            // The printer works but refused the count, so the job goes on with one copy. An error
            // from this call is caught by the outer handler.
            p.AsetaCopies(1);
        }
        Hyvaksy();
    } catch (const Virhe& v) {
        // Catches errors from the save, the selection and the one-copy retry. The title ends in
        // click.2 instead of click.1, which tells the two places apart.
        if (v.numero == virhe::TulostinVirhe) {
            MsgBox(QStringLiteral("Tulostinta ei löydy tai sille ei voi tulostaa.\r\nValitse toinen tulostin"),
                   vbExclamation, QStringLiteral("TULOSTIN EI KÄYTETTÄVISSÄ (click.2)"));
            return;
        }
        se_KirjaaPulma(v, 5501, QStringLiteral("frmTulostin"), QStringLiteral("cmdOK_Click"));
    }
}

void frmTulostin::cmdPeruuta_Click()
{
    Peru();
}

// Selects the printer shown in the list before the dialog opens, so that the dialog edits that
// one. Unlike lst_Click it does not restore the former printer; afterwards tracking is turned on
// and the list is set to whichever printer is then current.
void frmTulostin::cmdOminaisuudet_Click()
{
    Suojaa(0, QStringLiteral("frmTulostin"), QStringLiteral("cmdOminaisuudet_Click"), [&] {
        Tulostin& p = Printer();
        if (p.Tulostimet().contains(lst->currentText()))
            p.ValitseTulostin(lst->currentText());
        MaaritaKirjoitin(this);
        p.AsetaTrackDefault(true);
        ValitseNykyinen();
    });
}

void frmTulostin::chkPiilotaRedirectPrinters_Click()
{
    lst->clear();
    lst->addItems(Asennetut());
    // The first name is a fallback for when the current printer has just been filtered out; if it
    // is still listed, the lines below select it instead. An empty list gets -1.
    lst->setCurrentIndex(lst->count() > 0 ? 0 : -1);
    const int i = lst->findText(Printer().DeviceName(), Qt::MatchExactly);
    if (i >= 0)
        lst->setCurrentIndex(i);
}

// Copies the names to the clipboard, without the redirected ones when the box is ticked, and then
// opens the filter file. Only a missing file is offered to be written, from the same text; an
// existing one is opened unchanged. Answering No ends here, with the names still on the clipboard.
void frmTulostin::cmdTulostimienNimetLeikeP_Click()
{
    Suojaa(0, QStringLiteral("frmTulostin"), QStringLiteral("cmdTulostimienNimetLeikeP_Click"), [&] {
        const QString teksti = TulostinnimetTekstina(chkPiilotaRedirectPrinters->isChecked());
        TyhjennaLeikepoyta();
        AsetaLeikepoytaTeksti(teksti);
        MsgBox(QStringLiteral("Tulostinlista kopioitu leikepöydälle"), vbOKOnly,
               QStringLiteral("LEIKEPÖYDÄLLÄ ON KAIKKIEN TULOSTIMIEN NIMET!"));
        const QString rajaus = TulostinrajausTiedosto();
        if (!fe_OnkoTiedosto(rajaus)) {
            if (MsgBox(QStringLiteral("Kirjoitetaanko tulostinlista tiedostoon ") + rajaus + QStringLiteral("?"),
                       vbExclamation + vbYesNo,
                       QStringLiteral("LUODAAN LISTA VALINTALISTALLA NÄYTETTÄVISTÄ TULOSTIMISTA")) == vbNo)
                return;
            KirjoitaTeksti(rajaus, teksti);
            MsgBox(QStringLiteral("Poista muistiosta ne tulostimet, joiden et halua näkyvän valintalistalla ja "
                                  "tallenna tiedosto"),
                   vbOKOnly, QStringLiteral("JÄTÄ LISTALLE HALUTUT TULOSTIMET"));
        }
        se_NaytaTiedostoMuistiossa(rajaus);
    });
}

// Deletes the filter file after a confirmation; any answer but Yes keeps it. If the file has gone
// since the window opened, the click does nothing. The open list is not refilled, so the change
// shows the next time Form_Load runs.
void frmTulostin::lblRajattu_Click()
{
    const QString rajaus = TulostinrajausTiedosto();
    if (!fe_OnkoTiedosto(rajaus))
        return;
    if (MsgBox(QStringLiteral("Poistetaanko tulostimien rajaustiedosto ") + rajaus + QStringLiteral(" ?"),
               vbExclamation + vbYesNo, QStringLiteral("POISTETAANKO RAJAUKSET")) != vbYes)
        return;
    if (fe_PoistaTiedosto(rajaus))
        MsgBox(QStringLiteral("Poistettu. Seuraavalla tulostuskerralla näyttää kaikki tulostimet"), vbOKOnly,
               QStringLiteral("POISTETTU ") + rajaus);
}
