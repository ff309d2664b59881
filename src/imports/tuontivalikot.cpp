/*
 * Runs the menu commands that bring journals, balances and bank statements into the open journal,
 * and the one that writes a journal out in DOS form. An import asks for a file, shows a modal
 * window for the choices, has a reader build a batch, and hands it to the posting routine; a
 * cancelled dialog returns before anything is posted. Windows report a cancel through the shared
 * gPeruttu or a field of their own, so it is read straight after the window closes. Small .oma
 * files in the work folder carry paths and settings from one run to the next. RekisteroiTuonnit
 * binds the commands to action names and must run before they can be started by name.
 */
#include "imports/tuontivalikot.h"

#include "company/yritysovi.h"
#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "common/ulkoisetohjelmat.h"
#include "common/yleisval.h"
#include "imports/dospvk.h"
#include "imports/formKPLaskuDOSiin.h"
#include "imports/formKPLaskuPaikat.h"
#include "imports/formMuunPvk.h"
#include "imports/formSaldotPvkksi.h"
#include "imports/formYhdistaPaivakirja.h"
#include "imports/frmKtl.h"
#include "imports/frmTitoHake.h"
#include "imports/frmTitoPankit.h"
#include "imports/frmTitoSelitteet.h"
#include "imports/saldorivit.h"
#include "imports/csv/frmVerkkotiliote.h"
#include "imports/frmTITOrajaus.h"
#include "imports/frmTitoPoisto.h"
#include "imports/frmTamlorMarvikinSijainti.h"
#include "imports/marvikkiyhteys.h"
#include "imports/titonakyma.h"
#include "imports/titotuonti.h"
#include "imports/tuontiapu.h"
#include "imports/yhdistapvk.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "journal/tilinavaustoiminnot.h"
#include "periods/frmKolvariKopioiTilikausi.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "vat/pvkloppu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

QString yritysKansio() { return gYritysKansio; }

// The folder of the path saved last in `tiedosto`, else the company folder.
QString alkukansio(const QString& tiedosto)
{
    // The .oma file holds the whole path of the file picked last, so the folder is cut out of it
    // here. An empty first line means there is nothing to go by.
    const QString edellinen = fe_LueEkaRivi(gTyoKansio + tiedosto);
    return edellinen.isEmpty() ? yritysKansio() : fe_PaljasHakemisto(edellinen);
}

// The rows of a chart of accounts by account, read-only (through the
// session when the file is the open period).
std::vector<QVariantList> tilikartanRivit(const QString& polku)
{
    const QString sql = QStringLiteral("SELECT * FROM Tilikartta ORDER BY Tilinumero");
    // The open period is read through the session's own connection, so the rows are those the
    // session itself sees. Any other file is opened for this one query.
    if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->OnSamaTietokanta(polku)) return i->db().Rivit(sql);
    return Tietokanta::Avaa(polku, true)->Rivit(sql);
}

// Is the key the journal's last row?
bool viimeinenRivi(Kirjanpitoistunto& istunto, qint64 avain)
{
    // MAX of an empty journal is null, which toLongLong turns into 0. With keys 10, 20 and 30, the
    // answer is true for 30 and false for 20.
    return istunto.db()
               .Arvo(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Lainaa(kRivijarjestys), Lainaa(istunto.PvkTaulu())))
               .toLongLong() == avain;
}

// The balance import's common start: the file, its extension and the
// voucher window; none when the user stopped.
struct Saldolahde {
    // The texts are given untranslated and translated where they are shown. The extension includes
    // its dot, as in ".SLD", since it is compared with the end of the whole path.
    QString oletus, otsikko, suodatin, tarkenne, varoitus, ohje;
};

std::optional<std::pair<QString, SaldoValinnat>> saldojenAlku(const Saldolahde& l)
{
    const QString polku = UI().AvaaTiedosto(KielelleRuu(l.otsikko), yritysKansio(), KielelleRuu(l.suodatin));
    if (polku.isEmpty()) return std::nullopt;
    // The dialog's filter doesn't bind the user, who may type another name, so the extension is
    // checked again. Case is ignored: "ab07.qop" passes for ".QOP".
    if (!polku.endsWith(l.tarkenne, Qt::CaseInsensitive)) {
        if (gAanimerkki) QApplication::beep();
        MsgBox(KielelleRuu(l.varoitus), vbExclamation);
        return std::nullopt;
    }
    auto* w = Lataa<formSaldotPvkksi>();
    // Cleared before the window is shown, so that only an answer given in this showing counts. The
    // window sets -1 when accepted; any other value, such as 0 left by closing it, means the user
    // stopped.
    w->ok = 0;
    w->Show(vbModal);
    if (w->ok != -1) return std::nullopt;
    SaldoValinnat v;
    v.paivamaara = w->textPaivamaara->text();
    v.tilista = w->textTilista->text();
    v.tiliin = w->textTiliin->text();
    return std::pair{polku, v};
}

}  // namespace

void YhdistaPaivakirja()
{
    Suojaa(152, QString(), QStringLiteral("YhdistaPaivakirja"), [] {
        // The currency conversion is a shared setting. It is reset before the window opens and
        // read back only after it closes, so a choice from an earlier import doesn't carry over.
        AsetaRahaMuunnos(0);
        Kirjanpitoistunto& istunto = Istunto();
        const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Yhdistä päiväkirja tietokannasta")),
                                                alkukansio(QStringLiteral("yhdpvk.oma")),
                                                KielelleRuu(QStringLiteral("Tilikaudet (*.qop)|*.qop||")));
        if (polku.isEmpty()) return;
        // Saved as soon as the file is picked, before it is read. The next dialog opens in the
        // same folder even if the user cancels below or the reading fails.
        se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("yhdpvk.oma"), polku);
        const QStringList nimet = LahdePaivakirjat(polku);
        auto* w = Lataa<formYhdistaPaivakirja>();
        w->listPaivakirjat->clear();
        w->listPaivakirjat->addItems(nimet);
        if (!nimet.isEmpty()) w->listPaivakirjat->setCurrentRow(0);
        // A name left from an earlier showing would look like a choice made now. Empty after the
        // window means nothing was chosen, and the command ends.
        w->valittu.clear();
        w->Show(vbModal);
        if (gPeruttu || w->valittu.isEmpty()) return;

        YhdistaValinnat v;
        v.tosnoMuutetaan = w->chkTosnoMuutetaan->isChecked();
        v.tosnoAlkaa = yleisVal(w->txtTosnoAlkaa->text());
        v.rahaMuunnos = RahaMuunnos();
        v.kerroin = gEuroKerroin;
        // Without this choice the key stays unset, and the batch is appended to the end of the
        // journal.
        if (w->optValiin->isChecked()) v.ennenAvainta = KohdanAvain(istunto);
        Tiimalasi tiimalasi;
        // The batch is built in full before the posting starts, so a source that cannot be read
        // leaves the open journal untouched.
        KirjaaJaSiirry(istunto, YhdistettavaEra(polku, w->valittu, v));
    });
}

void TallennaPvkDOSmuotoon()
{
    Suojaa(148, QString(), QStringLiteral("TallennaPvkDOSmuotoon"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Tallenna DOS-päiväkirjaksi")),
                                              yritysKansio() + QLatin1Char('/'),
                                              KielelleRuu(QStringLiteral("DOS-päiväkirjat (*.pvk)|*.pvk||")));
        if (polku.isEmpty()) return;
        // A name typed as "kirja" becomes "kirja.pvk". This comes before the permission check, so
        // that the check sees the name that is really written.
        if (QFileInfo(polku).suffix().isEmpty()) polku += QStringLiteral(".pvk");
        if (!SaakoAvataYrityksenTiedoston(polku)) return;
        // -1 stands for a cancelled window. Then the journal file is skipped, but the question
        // about the balance file below is still asked.
        int w1 = -1, w2 = 0;
        {
            auto* w = new formKPLaskuDOSiin;
            w->Show(vbModal);
            if (!gPeruttu) {
                // The values are copied out while the window still exists, as Unload ends its use.
                w1 = w->w1;
                w2 = w->w2;
            }
            Unload(w);
        }
        if (w1 != -1) {
            Tiimalasi tiimalasi;
            TuontiEdistys edistys(KielelleRuu(QStringLiteral(" Tallennan DOS-päiväkirjaksi")));
            // Comes before the reading, so that empty rows at the end don't reach the file. It
            // changes the open journal itself, not just the copy being exported.
            PoistaVikatTyhjatTositerivit(istunto);
            // The open journal is read through the same reader as a foreign one, by its path and
            // display name. The rows are therefore held in memory as a whole before any byte is
            // written.
            const std::vector<PvkRivi> rivit = LueLahdePaivakirja(istunto.Polku(), PvkNayttonimi(istunto.PvkTaulu()));
            QStringList katkaistut;
            // Fields too long for the DOS form are cut, and the cut ones are gathered in the list.
            // They are shown only after the file has been written, as a notice rather than a
            // question.
            const QByteArray tavut = KirjoitaDosPvk(rivit, w1, w2, &katkaistut);
            edistys.Aseta(1, 1);
            // The whole file or none: an old file stays until the new one is complete.
            KirjoitaTavut(polku, tavut);
            if (!katkaistut.isEmpty())
                MsgBox(KielelleRuu(QStringLiteral("DOS-päiväkirjan kentät ovat lyhyempiä, joten seuraavat tiedot "
                                                  "katkaistiin:")) +
                           QLatin1Char('\n') + katkaistut.join(QLatin1Char('\n')),
                       vbExclamation);
        }
        // The balance file beside it; the name keeps the case of the path.
        QString saldot = polku.left(polku.size() - 3) + QStringLiteral("sld");
        if (MsgBox(KielelleRuu(QStringLiteral("Tallennanko saldot DOS-saldotiedostoksi nimellä ")) + saldot +
                       QStringLiteral(" ?"),
                   vbYesNo + vbInformation) == vbYes)
            TallennaDOSsaldoiksi(QStringLiteral("formKirjaus"), saldot);
    });
}

void YhdistaDOSpaivakirja()
{
    Suojaa(151, QString(), QStringLiteral("YhdistaDOSpaivakirja"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        const QString polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Yhdistä DOS-päiväkirja")),
                                                alkukansio(QStringLiteral("dospvk.oma")),
                                                KielelleRuu(QStringLiteral("DOS-päiväkirjat (*.pvk)|*.pvk||")));
        if (polku.isEmpty()) return;
        se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("dospvk.oma"), polku);
        AsetaRahaMuunnos(0);
        DosPvkValinnat v;
        bool valiin = false;
        {
            // The window is made new for this run and starts from the voucher number at the
            // current place in the journal.
            auto* w = new formKPLaskuPaikat(KohdanTositenumero(istunto));
            w->Show(vbModal);
            // Either sign of a cancel is enough. It is worked out before the choices are copied
            // and the window unloaded, and acted on after, so the window is unloaded on both
            // paths.
            const bool peruttu = gPeruttu || w->valinnat.kpAlku == -1;
            v = w->valinnat;
            valiin = w->valiin;
            Unload(w);
            if (peruttu) return;
        }
        Tiimalasi tiimalasi;
        TuontiEdistys edistys(KielelleRuu(QStringLiteral(" Luen tämän päiväkirjan perään DOS-päiväkirjan")));
        // No key means the rows go to the end. That also happens when the user chose to insert but
        // KohdanAvain finds no place.
        const std::optional<qint64> kohta = valiin ? KohdanAvain(istunto) : std::nullopt;
        // The reader must know before it starts whether its rows are numbered as the journal's
        // end. An insert before the last row counts as the end too: with keys 10, 20 and 30,
        // inserting before 30 gives true and before 20 gives false.
        v.loppuun = !kohta || viimeinenRivi(istunto, *kohta);
        v.leveydet = PvkLeveydet(istunto);
        // Kept as a named object because the reader draws its lines from it one at a time. It must
        // stay alive until LueDosPvk returns.
        Tuontitiedosto tiedosto(polku);
        Tuontiera era = EraTaiVirhe(LueDosPvk(tiedosto.Rivit(), polku, v));
        era.ennenAvainta = kohta;
        // Only an append tidies the empty rows at the end. An insert leaves them alone, even when
        // its place is the last row, since the key it is placed by might belong to one of them.
        era.siivous = kohta ? Loppusiivous::Ei : Loppusiivous::PoistaTyhjat;
        era.tahdet = true;
        era.syy = QStringLiteral("yhdistä dos-päiväkirja");
        KirjaaJaSiirry(istunto, era);
    });
}

void PaivakirjaSaldoistaDOS()
{
    Suojaa(142, QString(), QStringLiteral("PaivakirjaSaldoistaDOS"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        const auto alku = saldojenAlku({QStringLiteral("sld"), QStringLiteral("Valitse saldotiedosto, josta teen tositteen"),
                                        QStringLiteral("DOS-saldotiedostot (*.sld)|*.sld||"), QStringLiteral(".SLD"),
                                        QStringLiteral("Avaan vain '.sld'-tarkenteisia DOS-saldotiedostoja"),
                                        QStringLiteral(" Muodostan päiväkirjan DOS-saldotiedostosta")});
        if (!alku) return;
        Tiimalasi tiimalasi;
        TuontiEdistys edistys(KielelleRuu(QStringLiteral(" Muodostan päiväkirjan DOS-saldotiedostosta")));
        // Account names come from the open period's chart, one query for each call the reader
        // makes. The session is captured by reference, which holds because the reading ends within
        // this statement.
        const auto nimi = [&](const QString& tili) {
            return istunto.db()
                .Arvo(QStringLiteral("SELECT Tilinnimi FROM Tilikartta WHERE Tilinumero = ?"), {tili})
                .toString();
        };
        KirjaaJaSiirry(istunto, EraTaiVirhe(LueDosSaldot(LueTuontitiedosto(alku->first), alku->first, alku->second, nimi)));
    });
}

void PaivakirjaSaldoistaWin()
{
    Suojaa(143, QString(), QStringLiteral("PaivakirjaSaldoistaWin"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        const auto alku = saldojenAlku({QStringLiteral("qop"),
                                        QStringLiteral("Valitse tilikausi, jonka loppusaldoista teen tositteen"),
                                        QStringLiteral("Tilikaudet (*.qop)|*.qop||"), QStringLiteral(".QOP"),
                                        QStringLiteral("Avaan vain '.qop'-tarkenteisia tilikausitietokantoja"),
                                        QStringLiteral(" Muodostan päiväkirjan toisen tilikauden loppusaldoista")});
        if (!alku) return;
        Tiimalasi tiimalasi;
        TuontiEdistys edistys(KielelleRuu(QStringLiteral(" Muodostan päiväkirjan toisen tilikauden loppusaldoista")));
        // The source's chart is read into memory first, and the reader works on those rows alone.
        // It does no database access of its own here.
        KirjaaJaSiirry(istunto, EraTaiVirhe(LueLoppusaldot(tilikartanRivit(alku->first), alku->first, alku->second)));
    });
}

// Writes closing balances into a journal of a database the caller names, not into the session's
// open journal. It therefore bypasses the batch posting and must do for itself what that does:
// find the table, write the rows and bring the month columns up to date.
void PaivakirjaSaldoistaWinEuromuunto(const QString& tilikartta, const QString& kohde, const QString& pvk)
{
    Suojaa(143, QString(), QStringLiteral("PaivakirjaSaldoistaWinEuromuunto"), [&] {
        const QString paivamaara = InputBox(KielelleRuu(QStringLiteral("Tositteen päivämäärä")),
                                            KielelleRuu(QStringLiteral("Loppusaldot euroiksi")),
                                            QStringLiteral("31.12.2001"));
        Tiimalasi tiimalasi;
        SaldoValinnat v;
        v.paivamaara = paivamaara;
        // The account limits are switched off, so tilista and tiliin can be left empty and the
        // whole chart is taken.
        v.rajaus = false;
        // Read before the target is opened for change, so an unreadable chart stops the run with
        // the target untouched.
        const Tuontiera era = EraTaiVirhe(LueLoppusaldot(tilikartanRivit(tilikartta), tilikartta, v));
        MuutaTietokantaa(kohde, [&](Tietokanta& db, Kirjanpitoistunto*) {
            // The journal named by the caller, as the database lists it.
            QString taulu;
            // Case is ignored in the match, but the name used in the SQL is the one the database
            // lists. A caller's "PVK1" thus finds a table "Pvk1".
            for (const QString& t : db.Taulut())
                if (t.compare(pvk, Qt::CaseInsensitive) == 0) taulu = t;
            if (taulu.isEmpty()) throw Virhe(virhe::TauluaEiLoydy, QStringLiteral("Päiväkirjaa %1 ei löydy.").arg(pvk));
            QStringList kentat, paikat;
            // Column names and placeholders are built together, so their counts agree. The values
            // below are bound by position, so the order of PvkKenttaNimet must be that of the
            // row's field indexes.
            for (const QString& k : PvkKenttaNimet()) {
                kentat << Lainaa(k);
                paikat << QStringLiteral("?");
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Lainaa(taulu), kentat.join(QStringLiteral(", ")), paikat.join(QStringLiteral(", ")));
            // Only the plain rows are written, not the packed ones. The closing balance reader has
            // to keep its rows in `rivit` for this to be the whole batch.
            for (const TuontiRivi& r : era.rivit) {
                QVariantList arvot;
                for (int k = 0; k < kPvkKenttia; ++k) arvot << r.rivi[k];
                // The rows form one voucher, so all of them get number 1, whatever numbering the
                // reader asked for.
                arvot[kTositenumero] = 1;
                db.Suorita(sql, arvot);
            }
            // The month columns follow the rows written.
            saldopaivitys::LaskeKaikki(db);
        });
    });
}

void menuTiedostoKustannus_Click()
{
    Suojaa(1317, QString(), QStringLiteral("menuTiedostoKustannus_Click"), [] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (!istunto) return;
        const QString nimi = fe_PaljasTiedosto(istunto->Polku());
        // The first 4 is the length of ".qop". "ab07.qop" has 8 characters, leaves 4 and passes
        // without a question; "firm06.qop" has 10, leaves 6 and gets the warning.
        if (nimi.size() - 4 > 4) {
            const QString kysymys = QStringLiteral(
                "Tilikausitietokannan nimessä on enemmän kuin neljä merkkiä ennen tarkennetta.\n"
                "Kustannuspaikkaerittely toimii parhaiten, kun nimessä on neljä merkkiä ja tarkenne, esim. ab07.qop\n\n"
                "Suositus on, että muutat tilikausitietokannan nimen (esim. Resurssienhallintaa käyttäen)\n"
                "ja ajat tämän kustannuspaikkaerittelytoiminnon sitten uudelleen.\n\n"
                "Jos jatkat kustannuspaikkaerittelyä nyt heti, kustannuspaikkojen aineisto voi mennä oikean aineiston päälle\n"
                "(esim. jos kustannuspaikka on 06 ja jonkin tietokannan nimi firm06.qop).\n\n"
                "Jatkatko silti heti?");
            // The second button, No, is the default, so pressing Enter by habit doesn't start a
            // run that may overwrite another database.
            if (MsgBox(kysymys, vbYesNo + vbCritical + vbDefaultButton2, QStringLiteral("VAROITUS !!!")) == vbNo) return;
        }
        SuoritaToiminto(QStringLiteral("formKustannuspaikka"));
    });
}

void AvaaKolvariKopioiTilikausi()
{
    auto* w = new frmKolvariKopioiTilikausi;
    w->Show(vbModal);
    Unload(w);
}

void mnuTITOTOKP_Click()
{
    // Names the step being run, for the error report. It lives outside the guarded block and is
    // passed by address, so the report shows the value it had when the error was thrown. Keep it
    // up to date when steps are added or moved.
    QString paikka = QStringLiteral("1");
    Suojaa(
        1510, QString(), QStringLiteral("titotokp"),
        [&] {
            Kirjanpitoistunto& istunto = Istunto();
            // A missing settings file opens its window first. The import goes on after the window
            // closes, whether or not the file was made.
            if (!QFileInfo::exists(TitoPankitTiedosto())) {
                auto* w = new frmTitoPankit;
                w->Show(vbModal);
                Unload(w);
            }
            if (!QFileInfo::exists(TitoSelitteetTiedosto())) {
                auto* w = new frmTitoSelitteet;
                w->Show(vbModal);
                Unload(w);
            }
            const QString peru = gTyoKansio + QStringLiteral("titoperu.oma");
            if (!QFileInfo::exists(peru)) {
                auto* w = new frmTitoHake;
                w->Show(vbModal);
                Unload(w);
            }
            // The file has up to three lines: folder, file name and mask. value() gives an empty
            // text for a missing line, so a short or absent file falls back to the company folder
            // and all files.
            const QStringList hake = QFileInfo::exists(peru) ? LueRivit(peru) : QStringList();
            const QString kansio = hake.value(0).trimmed(), nimi = hake.value(1).trimmed(), maski = hake.value(2).trimmed();

            const QString suodatin =
                maski.isEmpty() ? KielelleRuu(QStringLiteral("Konekieliset tiliotteet (*.*)|*.*||"))
                                : KielelleRuu(QStringLiteral("Konekieliset tiliotteet (")) + maski + QStringLiteral(")|") +
                                      maski + QStringLiteral("|Kaikki tiedostot (*.)|*.*||");
            QString alku = kansio.isEmpty() ? yritysKansio() : kansio;
            // The file name is joined straight to the folder below, so the slash has to be there
            // exactly once.
            if (!alku.endsWith(QLatin1Char('/'))) alku += QLatin1Char('/');
            paikka = QStringLiteral("2");
            QString polku;
            // The fetch is tried only when the fetching program is found at its stored place. If
            // it gives no path, the ordinary file dialog follows; a broken-off fetch ends the
            // command instead.
            if (QFileInfo(MarvikinSijainti()).isFile()) {
                polku = NoudaAineistoMarvikilla(QStringLiteral("TITO"));
                if (gPankkinoutoKeskeytetty) return;
            }
            paikka = QStringLiteral("3");
            if (polku.isEmpty())
                polku = UI().AvaaTiedosto(KielelleRuu(QStringLiteral("Lue konekielinen tiliote")), alku + nimi, suodatin);
            if (polku.isEmpty()) return;
            paikka = QStringLiteral("4");

            paikka = QStringLiteral("5");
            auto* w = TitoRajausIkkuna();
            paikka = QStringLiteral("6");
            // The file is read up to its first transaction, not held.
            const int kk = [&] {
                Tuontitiedosto tiedosto(polku);
                paikka = QStringLiteral("7");
                return TitoEnsimmainenKuukausi(tiedosto.Rivit());
            }();
            paikka = QStringLiteral("8");
            // Months 1 to 12 become list places 0 to 11. A result of 0 means no month was found
            // and leaves the list as it is.
            if (kk) w->cboKK->setCurrentIndex(kk - 1);
            // Cleared first, since the fetch or an earlier window may have left it set, and that
            // would read as a cancel of this one.
            gPeruttu = 0;
            w->lblTitotd->setText(polku);
            w->Show(vbModal);
            if (gPeruttu) {
                gPeruttu = 0;
                return;
            }
            const TitoValinnat v = w->Valinnat();
            const bool saldot = w->chktitosaldotmuistioon->isChecked();
            const bool nakyma = w->chkVisualisoiTITO->isChecked();
            paikka = QStringLiteral("9");
            // Asked about a bank account that has no bookkeeping account defined. None means the
            // user doesn't want its entries; otherwise the account typed in is returned as it
            // stands.
            const TitoKysyja kysy = [](const QString& konetili, const QString& selvatili) -> std::optional<QString> {
                const QString lf(QChar(10));
                const QString kysymys = KielelleRuu(QStringLiteral("TITO tiedostossa olevaa pankkilinumeroa")) + lf + selvatili +
                                        QStringLiteral(" (") + konetili + QStringLiteral(")") + lf +
                                        KielelleRuu(QStringLiteral("ei löydy TITO:n määrityksistä.")) + lf +
                                        KielelleRuu(QStringLiteral("(Tili voi olla jonkun muun yrityksen tili)")) + lf + lf +
                                        KielelleRuu(QStringLiteral("Tuodaanko TITO-kirjaukset silti ?"));
                if (MsgBox(kysymys, vbYesNo + vbQuestion, KielelleRuu(QStringLiteral("PANKKITILILLE EI OLE MÄÄRITETTY TILINUMEROA"))) == vbNo)
                    return std::nullopt;
                return InputBox(KielelleRuu(QStringLiteral("Anna kirjanpidon tilinumero tilille ")) + selvatili,
                                KielelleRuu(QStringLiteral("KIRJANPITOTILI TILILLE ")) + konetili);
            };
            // Held in an optional so that it can be ended by hand before the message and the file
            // window, and still end by itself if an error is thrown.
            std::optional<Tiimalasi> tiimalasi(std::in_place);
            int vaihe = 9;
            TitoLuku luku;
            try {
                // The import reports its progress through `vaihe`. If it fails at step 14, the
                // handler copies "14" to `paikka` and throws on, so the outer guard reports the
                // inner step and not "9".
                luku = TuoTito(istunto, polku, v, kysy, &vaihe);
            } catch (...) {
                paikka = QString::number(vaihe);
                throw;
            }
            paikka = QStringLiteral("24");
            // The page is written while the file is still in its place, since
            // the user may move or delete it next. A page that cannot be written
            // is reported; the rows are stored already and the file handling follows.
            QString sivu;
            // The guard of its own keeps an error here from ending the command. `sivu` then stays
            // empty, and no page is opened at the end.
            if (nakyma)
                Suojaa(1510, QString(), QStringLiteral("titotokp"), [&] { sivu = KirjoitaTitoHtml(polku); }, &paikka);
            tiimalasi.reset();
            if (!luku.tallentamatta.isEmpty())
                MsgBox(KielelleRuu(QStringLiteral("Pankkitilitaulukko on täynnä, joten näitä tilejä ei tallennettu "
                                                  "(tiliotteet kirjattiin annetuille kirjanpitotileille):")) +
                           QChar(10) + luku.tallentamatta.join(QChar(10)),
                       vbExclamation);
            // The file is handled only after the rows are safely stored.
            {
                auto* p = new frmTitoPoisto(polku);
                p->Show(vbModal);
                Unload(p);
            }
            paikka = QStringLiteral("25");
            if (saldot) {
                se_NaytaTekstiTyotiedostona(gTyoKansio, QStringLiteral("~titoloppusaldo.tmp"),
                                            luku.saldot.join(QStringLiteral("\r\n")));
            }
            if (!sivu.isEmpty()) se_AvaaUrl(sivu);
            paikka = QStringLiteral("26");
        },
        &paikka);
}

void menuTitoDOSmerkit_Click()
{
    const QString tiedosto = gTyoKansio + QStringLiteral("titodos.oma");
    // Only the word "poissa" means off; an empty or unknown text counts as on. A first use without
    // a stored setting therefore switches the conversion off.
    const bool paalla = fe_LueEkaRivi(tiedosto).trimmed() != QStringLiteral("poissa");
    se_KirjoitaTiedosto(tiedosto, paalla ? QStringLiteral("poissa") : QStringLiteral("päällä"));
    const QString otsikko = paalla ? KielelleRuu(QStringLiteral("DOS-merkkien muunto poissa"))
                                   : KielelleRuu(QStringLiteral("DOS-merkkien muunto päällä"));
    // The setting is already saved, so the caption is changed only if the window is loaded and has
    // the menu item.
    if (QWidget* k = LadattuIkkuna(QStringLiteral("formKirjaus")))
        if (auto* a = k->findChild<QAction*>(QStringLiteral("menuTitoDOSmerkit"))) a->setText(otsikko);
}

// The action names are looked up as text, so they must match those the menus and other callers use
// exactly. Several commands get a second guard here with the menu's own number, outside the one in
// the function.
void RekisteroiTuonnit()
{
    // Star completion follows each import inside its own transaction.
    AsetaToiminto(QStringLiteral("menuTiedostoYhdista_Click"), [](const QString&) {
        Suojaa(1328, QString(), QStringLiteral("menuTiedostoYhdista_Click"), [] { YhdistaPaivakirja(); });
    });
    AsetaToiminto(QStringLiteral("menuTiedostoYhdistaDOS_Click"), [](const QString&) {
        Suojaa(1329, QString(), QStringLiteral("menuTiedostoYhdistaDOS_Click"), [] { YhdistaDOSpaivakirja(); });
    });
    AsetaToiminto(QStringLiteral("menuTiedostoDOSmuotoon_Click"), [](const QString&) {
        Suojaa(1316, QString(), QStringLiteral("menuTiedostoDOSmuotoon_Click"), [] { TallennaPvkDOSmuotoon(); });
    });
    AsetaToiminto(QStringLiteral("menuTiedostoMuunPvk_Click"), [](const QString&) {
        auto* w = new formMuunPvk;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("menuTiedostoSaldotWin_Click"), [](const QString&) {
        Suojaa(1326, QString(), QStringLiteral("menuTiedostoSaldotWin_Click"), [] { PaivakirjaSaldoistaWin(); });
    });
    AsetaToiminto(QStringLiteral("menuTiedostoSaldotDOS_Click"), [](const QString&) {
        Suojaa(1325, QString(), QStringLiteral("menuTiedostoSaldotDOS_Click"), [] { PaivakirjaSaldoistaDOS(); });
    });
    AsetaToiminto(QStringLiteral("menuTiedostoKustannus_Click"), [](const QString&) { menuTiedostoKustannus_Click(); });
    AsetaToiminto(QStringLiteral("mnuLiitaKTL_Click"), [](const QString& annettu) {
        QString polku = annettu;
        // A path given by the caller is used as such; the fetch is tried only without one. A
        // broken-off fetch ends the action, while a cancelled one clears the path and still opens
        // the window, without a file.
        if (polku.isEmpty() && QFileInfo(MarvikinSijainti()).isFile()) {
            polku = NoudaAineistoMarvikilla(QStringLiteral("KTL"));
            if (gPankkinoutoKeskeytetty) return;
            if (gPeruttu) polku.clear();
        }
        auto* w = new frmKtl(polku);
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("mnuTitoPankit_Click"), [](const QString&) {
        auto* w = new frmTitoPankit;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("mnuTitoSelite_Click"), [](const QString&) {
        auto* w = new frmTitoSelitteet;
        // When the window couldn't read its data it is unloaded without being shown.
        if (w->luettu) w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("mnuTITOhake_Click"), [](const QString&) {
        auto* w = new frmTitoHake;
        w->Show(vbModal);
        Unload(w);
    });
    // The online-bank window's bank accounts: the open company's table, read afresh.
    AsetaPankkitilinEtsija([](const QString& konetili) { return TitoPankinKpTili(LueTitoPankit(TitoPankitTiedosto()), konetili); });
    AsetaToiminto(QStringLiteral("frmTamlorMarvikinSijainti"), [](const QString&) {
        auto* w = new frmTamlorMarvikinSijainti;
        w->Show(vbModal);
        Unload(w);
    });
    AsetaToiminto(QStringLiteral("mnuTITOTOKP_Click"), [](const QString&) { mnuTITOTOKP_Click(); });
    AsetaToiminto(QStringLiteral("menuTitoDOSmerkit_Click"), [](const QString&) { menuTitoDOSmerkit_Click(); });
    AsetaToiminto(QStringLiteral("AvaaKolvariKopioiTilikausi"), [](const QString&) { AvaaKolvariKopioiTilikausi(); });
    AsetaToiminto(QStringLiteral("PaivakirjaSaldoistaWinEuromuunto"), [](const QString& a) {
        // Actions take a single text, so the three arguments come in it on lines of their own: the
        // source chart's path, the target's path and the journal's name. A missing line becomes an
        // empty text.
        const QStringList osat = a.split(QLatin1Char('\n'));
        PaivakirjaSaldoistaWinEuromuunto(osat.value(0), osat.value(1), osat.value(2));
    });
}
