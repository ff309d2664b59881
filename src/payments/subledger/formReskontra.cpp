/*
 * Collects the input of a sub-ledger update, checks it and starts the update for one kind of
 * ledger. The constructor sets defaults first and reads the saved settings over them, so saved
 * values win. OK writes the settings back, stops at a failed check with the window still open, and
 * otherwise hides the window and hands the values to one of two update routines, with a
 * formResTuloste as the display. Two choices do not travel as arguments: the rule for descriptions
 * goes through a settings file and the currency conversion through a global.
 */
#include "payments/subledger/formReskontra.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "output/tulostusasetukset.h"
#include "payments/subledger/formResTuloste.h"
#include "payments/subledger/reskntr2.h"
#include "platform/db/tietue.h"
#include "platform/forms/vuorovaikutus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The folder is read from the global at each call, so the path follows the company that is current
// at that moment.
QString Yritystiedosto(const QString& nimi)
{
    return gYritysKansio + QLatin1Char('/') + nimi;
}

}  // namespace

formReskontra::formReskontra(const QString& laji, QWidget* parent) : Lomake(parent), laji_(laji)
{
    setObjectName(QStringLiteral("formReskontra"));
    setWindowTitle(QStringLiteral("Päivitä reskontra"));
    // Gives a widget its object name and returns it with its own type, so creation and naming fit
    // in one expression. The names of the three radio buttons are also the strings looked up in
    // reskseli.oma, here and in LueTekstivalinta; rename them together.
    auto nimetty = [this](auto* w, const char* nimi) {
        w->setObjectName(QString::fromLatin1(nimi));
        return w;
    };
    auto* Frame1 = nimetty(new QGroupBox(QStringLiteral("Laskun jäännössumman selitteen muodostaminen:"), this), "Frame1");
    optEkaTeksti = nimetty(new QRadioButton(QStringLiteral("selitteeksi ensimmäisen tositteen selite"), Frame1), "optEkaTeksti");
    optUusinTeksti = nimetty(new QRadioButton(QStringLiteral("selitteeksi uusimman tositteen selite"), Frame1), "optUusinTeksti");
    optSaldoTeksti = nimetty(new QRadioButton(QStringLiteral("selitteeksi 'saldo', jos laskuissa erilaisia selitteitä"), Frame1),
                             "optSaldoTeksti");
    auto* kehys = new QVBoxLayout(Frame1);
    kehys->addWidget(optEkaTeksti);
    kehys->addWidget(optUusinTeksti);
    kehys->addWidget(optSaldoTeksti);

    lablTilinumero = nimetty(new QLabel(QStringLiteral("Tilinumerot"), this), "lablTilinumero");
    textTilinumero = nimetty(new QLineEdit(this), "textTilinumero");
    auto* lablVinkki = nimetty(new QLabel(QStringLiteral("(esim. 1700-1730,2000,2300-2399,2462)"), this), "lablVinkki");
    listKuusta = nimetty(new QComboBox(this), "listKuusta");
    listKuuhun = nimetty(new QComboBox(this), "listKuuhun");
    textMerkista = nimetty(new QLineEdit(this), "textMerkista");
    textMerkkia = nimetty(new QLineEdit(this), "textMerkkia");
    textTiedostonnimi = nimetty(new QLineEdit(this), "textTiedostonnimi");
    cmndSelaa = nimetty(new QPushButton(QStringLiteral("&Selaa..."), this), "cmndSelaa");
    chkRyMuunto = nimetty(new QCheckBox(this), "chkRyMuunto");

    auto* r = new QGridLayout;
    r->addWidget(lablTilinumero, 0, 0);
    r->addWidget(textTilinumero, 0, 1);
    r->addWidget(lablVinkki, 0, 2, 1, 3);
    r->addWidget(nimetty(new QLabel(QStringLiteral("Päivitetään jaksolta"), this), "lablJakso"), 1, 0);
    r->addWidget(nimetty(new QLabel(QStringLiteral("Kuusta"), this), "lablKuusta"), 1, 1);
    r->addWidget(listKuusta, 1, 2);
    r->addWidget(nimetty(new QLabel(QStringLiteral("Kuuhun"), this), "lablKuuhun"), 1, 3);
    r->addWidget(listKuuhun, 1, 4);
    r->addWidget(nimetty(new QLabel(QStringLiteral("Verrataan laskunnumerokenttää"), this), "Label1"), 2, 0);
    r->addWidget(textMerkista, 2, 1);
    r->addWidget(nimetty(new QLabel(QStringLiteral(". merkistä"), this), "Label3"), 2, 2);
    r->addWidget(nimetty(new QLabel(QStringLiteral("alkaen"), this), "Label2"), 2, 3);
    r->addWidget(textMerkkia, 3, 1);
    r->addWidget(nimetty(new QLabel(QStringLiteral("merkin pituudelta"), this), "Label4"), 3, 2);
    r->addWidget(nimetty(new QLabel(QStringLiteral("Vanha reskontratiedosto"), this), "lablTiedostonnimi"), 4, 0);
    r->addWidget(textTiedostonnimi, 4, 1, 1, 3);
    r->addWidget(cmndSelaa, 4, 4);
    r->addWidget(chkRyMuunto, 5, 0, 1, 5);
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta"));
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Frame1);
    asettelu->addLayout(r);
    asettelu->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formReskontra::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formReskontra::cmndPeruuta_Click);
    connect(cmndSelaa, &QPushButton::clicked, this, &formReskontra::cmndSelaa_Click);

    // The order inside matters: the month lists and defaults must be in place before the saved
    // form is read, and the saved path can be checked only after that.
    Suojaa(629, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila)
            setWindowTitle(windowTitle() + QStringLiteral(" - formReskontra"));
        // The text must agree with the value cmndOK_Click gives gRahaMuunnos: 1 when the books are
        // in EURO (marks are divided), 2 otherwise (euros are multiplied).
        chkRyMuunto->setText(KielelleRuu(gRahayksikko != QLatin1String("EURO")
                                             ? QStringLiteral("Muunnetaan summat euroista markoiksi (kerrotaan muuntokertoimella)")
                                             : QStringLiteral("Muunnetaan summat markoista euroiksi (jakaen muuntokertoimella)")));
        const bool myynti = laji_ == QLatin1String("myynti");
        setWindowTitle(KielelleRuu(myynti ? QStringLiteral("Päivitä myyntireskontra") : QStringLiteral("Päivitä ostoreskontra")));
        lablTilinumero->setText(KielelleRuu(myynti ? QStringLiteral("Myyntisaamistilin numero") : QStringLiteral("Ostovelkatilin numero")));
        if (Kirjanpitoistunto* istunto = AvoinIstunto()) {
            // The sales ledger proposes the first receivables account, the purchase ledger the last payables account.
            Tietue kartta(istunto->db(), QStringLiteral("Tilikartta"), TietueTyyppi::Dynaset);
            const QString sana = KielelleRuu(myynti ? QStringLiteral("myyntisaamiset") : QStringLiteral("ostovelat"));
            // Apostrophes are doubled because the translated word stands inside a quoted literal;
            // a single one would end the literal early and break the condition.
            const QString ehto = QStringLiteral("Tilinnimi LIKE '*%1*'").arg(QString(sana).replace(QLatin1Char('\''), QStringLiteral("''")));
            if (myynti)
                kartta.FindFirst(ehto);
            else
                kartta.FindLast(ehto);
            // Without a match the account field stays empty, unless the saved settings fill it
            // below.
            if (!kartta.NoMatch())
                textTilinumero->setText(kartta.Arvo(QStringLiteral("Tilinumero")).toString());
        }
        // The default key starts at the first character of the invoice number and is four
        // characters long; OK passes the two numbers on as alku and pituus.
        textMerkista->setText(QStringLiteral("1"));
        textMerkkia->setText(QStringLiteral("4"));
        PohjustaKuustaKuuhun();
        const QString seli = Yritystiedosto(QStringLiteral("reskseli.oma"));
        // The same order of tests as in LueTekstivalinta: balance text, then first, then newest as
        // the fallback when neither is found. Keep the two alike, or the window would show another
        // rule than the netting applies.
        if (ValintanappiTiedostossa(seli, QStringLiteral("optSaldoTeksti")))
            optSaldoTeksti->setChecked(true);
        else if (ValintanappiTiedostossa(seli, QStringLiteral("optEkaTeksti")))
            optEkaTeksti->setChecked(true);
        else
            optUusinTeksti->setChecked(true);
        // No file exists before the first OK for this kind, and then the defaults above stand.
        if (QFileInfo::exists(Asetustiedosto()))
            se_LueFormi(Asetustiedosto(), this);
        // The sub-ledger file named in the company's settings: one of this
        // company only (a bare name lies in its folder).
        TyhjennaVieraatPolut(gYritysKansio, {{textTiedostonnimi, TallennetunPolunKaytto::Kirjoitus, true}});
    });
}

QString formReskontra::Asetustiedosto() const
{
    // Each kind keeps its own accounts, months and file name. Any kind other than "myynti" uses
    // the purchase ledger's file.
    return Yritystiedosto(laji_ == QLatin1String("myynti") ? QStringLiteral("myres.oma") : QStringLiteral("osres.oma"));
}

// Fills both month lists with the same journals in the same order, so that their indexes can be
// compared when OK checks the span. Without an open session both stay empty.
void formReskontra::PohjustaKuustaKuuhun()
{
    Suojaa(630, QString(), QStringLiteral("PohjustaKuustaKuuhun"), [&] {
        listKuusta->clear();
        listKuuhun->clear();
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto)
            return;
        for (const QString& taulu : istunto->db().Taulut()) {
            // Only tables whose name begins with pvk, in either letter case, are offered as
            // journals.
            if (!taulu.startsWith(QLatin1String("pvk"), Qt::CaseInsensitive))
                continue;
            listKuusta->addItem(PvkNayttonimi(taulu));
            listKuuhun->addItem(PvkNayttonimi(taulu));
        }
        // Proposes the whole span: with twelve journals the first list stands at index 0 and the
        // second at 11.
        if (listKuusta->count()) {
            listKuusta->setCurrentIndex(0);
            listKuuhun->setCurrentIndex(listKuuhun->count() - 1);
        }
    });
}

void formReskontra::cmndSelaa_Click()
{
    Suojaa(628, QString(), QStringLiteral("cmndSelaa_Click"), [&] {
        const ReskontranLaji l = ReskontranLajinTiedot(laji_);
        // The path is kept as chosen: file names are case-sensitive here.
        const QString valinta = fe_AvaaTiedosto(gYritysKansio, KielelleRuu(l.avausOtsikko),
                                                KielelleRuu(l.suodatin.left(l.suodatin.indexOf(QStringLiteral(" (")))),
                                                l.paate);
        // An empty or refused choice leaves the earlier path in the field.
        if (!valinta.isEmpty() && SaakoAvataYrityksenTiedoston(valinta))
            textTiedostonnimi->setText(valinta);
    });
}

void formReskontra::cmndPeruuta_Click()
{
    Suojaa(627, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

// Saves the form, runs the checks, then starts the update. Each failed check returns before
// hide(), so the user can correct the input in the same window.
void formReskontra::cmndOK_Click()
{
    Suojaa(626, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // Written before the update because LueTekstivalinta reads the choice of description from
        // this file, not from the window. The file is shared by both kinds. Saving comes before
        // the checks, so rejected input is remembered too.
        se_TallennaFormi(Yritystiedosto(QStringLiteral("reskseli.oma")), this);
        se_TallennaFormi(Asetustiedosto(), this);
        const QString tilit = textTilinumero->text();
        if (ResOnkoTileissaVirheita(tilit)) {
            MsgBox(KielelleRuu(QStringLiteral("Anna tilit vinkin neuvomassa muodossa.")), vbExclamation);
            return;
        }
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) {
            MsgBox(KielelleRuu(QStringLiteral("Avaa ensin tilikausi.")), vbExclamation);
            return;
        }
        // The width of the invoice number field of the open journal (else of the first).
        const QString pvk = istunto->PvkAuki() ? istunto->PvkTaulu() : PaivakirjaTaulut(istunto->db()).value(0);
        // With no journal at all the width is passed to the check as 0.
        const int leveys = pvk.isEmpty() ? 0 : istunto->db().KentanTiedot(pvk, QStringLiteral("Laskunnumero")).koko;
        const QString viestit = ReskontranSyottovirheet(listKuusta->currentIndex(), listKuuhun->currentIndex(),
                                                        textMerkista->text(), leveys, textMerkkia->text());
        if (!viestit.isEmpty()) {
            MsgBox(KielelleRuu(QStringLiteral("Korjaa syöttötiedot:")) + QLatin1Char('\n') + viestit, vbExclamation);
            return;
        }
        QString tiedosto = textTiedostonnimi->text();
        // A bare file name is completed with the company folder; anything with a slash is used as
        // typed. An empty field stays empty and means that there is no previous sub-ledger to
        // read.
        if (!tiedosto.isEmpty() && !tiedosto.contains(QLatin1Char('/')))
            tiedosto = gYritysKansio + QLatin1Char('/') + tiedosto;
        if (!tiedosto.isEmpty() && !SaakoAvataYrityksenTiedoston(tiedosto)) return;
        hide();
        // Must be set before the update starts, since LueLaskutTiedostosta2 reads the global when
        // it loads the old file. 0 means no conversion, 1 marks to euros, 2 euros to marks. It is
        // set on every run, so a choice from an earlier run does not linger.
        gRahaMuunnos = !chkRyMuunto->isChecked() ? 0 : gRahayksikko != QLatin1String("EURO") ? 2 : 1;
        const int alku = textMerkista->text().toInt();
        const int pituus = textMerkkia->text().toInt();
        formResTuloste lista(this);
        lista.laji = laji_;
        lista.tili = tilit;
        // The printout header shows the file name as typed, not the completed path.
        lista.otsikkotiedot = {tilit, textTiedostonnimi->text(), listKuusta->currentText(), listKuuhun->currentText()};
        static const QRegularExpression numerot(QStringLiteral("^[0-9]+$"));
        // Only a plain number takes the single-account path with its work database: "1700" goes
        // there, while "1700-1730" and "1700,1710" go to the range path, which keeps its lists in
        // memory.
        if (numerot.match(tilit).hasMatch()) {
            PaivitaReskontra2(lista, istunto->db(), tiedosto, tilit, listKuusta->currentText(),
                              listKuuhun->currentText(), alku, pituus, laji_);
        } else {
            Reskontrapaivitys p;
            p.alku = alku;
            p.pituus = pituus;
            PaivitaReskontra(p, lista, istunto->db(), tiedosto, tilit, listKuusta->currentText(),
                             listKuuhun->currentText(), laji_);
        }
        // The window is already hidden, so it is closed here also when the user stopped the update
        // in one of the lists.
        Hyvaksy();
    });
}

// The window lives on the stack, so the modal Show must not return before the user is done with
// it.
void AvaaReskontra(const QString& laji)
{
    formReskontra ikkuna(laji);
    ikkuna.Show(vbModal);
}
