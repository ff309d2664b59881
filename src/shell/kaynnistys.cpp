/*
 * Takes the program from its arguments to the first window. Main calls
 * KaynnistaEnsimmaiseenIkkunaan, which installs the hooks, sets the data root, shows the splash,
 * passes the login and the running-copy check, and ends in the company list or in Pikakaynnistys.
 * Steps that read under gJuurenPolku depend on AsetaDatajuuri and AlustaDatajuuri having run. The
 * static Tila carries the step number, which Main puts into its error texts, and the lock object
 * of the running copy.
 */
#include "shell/kaynnistys.h"

#include "company/tyopoydanovi.h"
#include "company/yritysovi.h"
#include "common/aikaleima.h"
#include "periods/rahayksikko.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/kielto.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "common/virheloki.h"
#include "company/datajuuri.h"
#include "company/formYritykset.h"
#include "company/kirjautuminen.h"
#include "company/oikeudet.h"
#include "company/yritystaulukko.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/saldopaivitys.h"
#include "output/fontit.h"
#include "output/tulostustyo.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/odotusikkuna.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/valinnantarkistus.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/ainoakopio.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"
#include "shell/formAloitus.h"
#include "shell/formMDI.h"
#include "shell/rekisteri.h"
#include "shell/vaihto.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <memory>

namespace {

// Outlives the start-up functions: vaihe is still readable after an exception has unwound them,
// and kopio keeps the lock once they have returned.
struct Tila {
    int vaihe = 0;  // the start-up step being run
    std::unique_ptr<AinoaKopio> kopio;
};
Tila& tila()
{
    static Tila t;
    return t;
}

// One journal column: its box name prefix, its smallest width and the names PvkKentanPituus
// accepts. The names must be in lower case, as the lookup lowers the asked name before comparing.
struct Sarake {
    const char* laatikko;
    int pienin;
    QStringList nimet;
};

const QList<Sarake>& sarakkeet()
{
    // The order is the column number: entry 0 is column 1, and the last alias is that number as
    // text. kOletukset, gPvkKenttaNimet and the fields of a journal table are read in the same
    // order, so they must change together.
    static const QList<Sarake> s = {
        {"txtTosno", 5, {"tositenumero", "tosno", "1"}},   {"txtPvm", 11, {"paivamaara", "pvm", "2"}},
        {"txtLaji", 8, {"tositelaji", "laji", "3"}},       {"txtKustP", 8, {"kustannuspaikka", "kustp", "4"}},
        {"txtLsNo", 8, {"laskunnumero", "lsno", "5"}},     {"txtSelite1", 30, {"selite1", "6"}},
        {"txtSelite2", 30, {"selite2", "7"}},              {"txtDebet", 8, {"debet", "d", "8"}},
        {"txtKredit", 8, {"kredit", "k", "9"}},            {"txtSumma", 12, {"summa", "10"}},
        {"txtTunniste", 1, {"tunniste", "11"}},
    };
    return s;
}

// A row is a set, a place in it a column. Sets 1 and 4 are alike; set 2 widens the two Selite
// columns to 40, set 3 Laskunnumero as well.
constexpr int kOletukset[4][11] = {
    {5, 11, 8, 8, 8, 30, 30, 8, 8, 12, 1},
    {5, 11, 8, 8, 8, 40, 40, 8, 8, 12, 1},
    {5, 11, 8, 8, 40, 40, 40, 8, 8, 12, 1},
    {5, 11, 8, 8, 8, 30, 30, 8, 8, 12, 1},
};

void lopetaViestilla(const QString& viesti)
{
    MsgBox(viesti, vbExclamation, QStringLiteral("Pikakäynnistys"));
    Lopeta();
}

}  // namespace

int PvkOletusleveys(int sarja, int sarake)
{
    // Both arguments count from 1 and must be in 1..4 and 1..11: set 3, column 5 reads
    // kOletukset[2][4], which is 40.
    return kOletukset[sarja - 1][sarake - 1];
}

int PvkPieninLeveys(int sarake)
{
    return sarakkeet()[sarake - 1].pienin;
}

QString PvkLeveyslaatikko(int sarake, int sarja)
{
    // Column 5 of set 3 gives "txtLsNo3".
    return QString::fromLatin1(sarakkeet()[sarake - 1].laatikko) + QString::number(sarja);
}

QList<int> PvkKenttaLeveydetTiedostosta(const QString& tiedosto)
{
    // The 0 is a filler that makes the column number the index. The smallest widths go in first
    // and are the whole result when optPerus is on.
    QList<int> l = {0};
    for (int i = 1; i <= 11; ++i)
        l << PvkPieninLeveys(i);
    if (LomakkeenValintanappi(tiedosto, QStringLiteral("optPerus"), true))
        return l;
    // Set 1 stays unless opt2, opt3 or opt4 is on; with several on, the highest number wins.
    int sarja = 1;
    for (int s = 2; s <= 4; ++s)
        if (LomakkeenValintanappi(tiedosto, QStringLiteral("opt%1").arg(s), false))
            sarja = s;
    for (int i = 1; i <= 11; ++i) {
        // A box with no stored value takes the default of its set. For column 5 of set 3 a missing
        // value gives 40, while a stored "3" gives max(3, 8) = 8.
        const QString arvo = LomakkeenArvo(tiedosto, PvkLeveyslaatikko(i, sarja),
                                           QString::number(PvkOletusleveys(sarja, i)));
        const int leveys = int(fe_yleisval(arvo));
        l[i] = std::max(leveys, PvkPieninLeveys(i));
    }
    return l;
}

void AlustaPvkKenttaTaulu()
{
    // The empty first name lines the names up with the widths at 1..11. Assigning afresh lets the
    // function run again without doubling the list.
    gPvkKenttaNimet = {QString()};
    for (const char* n : {"Tositenumero", "Paivamaara", "Tositelaji", "Kustannuspaikka", "Laskunnumero", "Selite1",
                          "Selite2", "Debet", "Kredit", "Summa", "Tunniste"})
        gPvkKenttaNimet << QString::fromLatin1(n);
    // The file name is joined without a separator, so gJuurenPolku must already end in one.
    gPvkKenttaLeveydet = PvkKenttaLeveydetTiedostosta(gJuurenPolku + QStringLiteral("pvkKentLev.oma"));
}

double LueRivikerroin()
{
    const QString arvo = fe_LueAsetus(gJuurenPolku + QStringLiteral("rivikerr.oma"), QStringLiteral("rivikerr"),
                                      QStringLiteral("txt"));
    // Empty text counts as 0 without being parsed, and 0 becomes 1, since a zero multiplier would
    // collapse the spacing it scales.
    const double k = arvo.trimmed().isEmpty() ? 0 : fe_yleisval(arvo);
    return k == 0 ? 1 : k;
}

// Turns the name into a column number through the aliases, then takes the field at that position
// in the open journal's table. The table's own field names are not compared.
int PvkKentanPituus(const QString& nimi)
{
    const QString n = nimi.trimmed().toLower();
    int indeksi = 0;
    for (int i = 0; i < sarakkeet().size() && !indeksi; ++i)
        if (sarakkeet()[i].nimet.contains(n))
            indeksi = i + 1;
    // A failed look at the database is not passed on: the catch swallows it and the column table
    // answers instead.
    try {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (istunto && istunto->PvkAuki()) {
            const auto kentat = istunto->db().Kentat(istunto->PvkTaulu());
            const size_t k = indeksi ? size_t(indeksi - 1) : 0;
            if (k < kentat.size()) {
                const Kentta& f = kentat[k];
                // A text field answers with its length; for other types a storage size stands in,
                // 8 for a double and 4 for the rest.
                if (f.tyyppi == Kenttatyyppi::Teksti)
                    return f.koko;
                return f.tyyppi == Kenttatyyppi::Double ? 8 : 4;
            }
        }
    } catch (...) {
    }
    // value() also covers a table that is not filled yet: it gives 30 instead of reading past the
    // end.
    return indeksi ? gPvkKenttaLeveydet.value(indeksi, 30) : 30;
}

Pikakohde TulkitseKomentorivi(const QString& komentorivi, const QString& juuri)
{
    Pikakohde k;
    QString teksti = komentorivi;
    teksti.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The first star splits: "Firma\2024.qop*Myynti" gives the file "Firma/2024.qop" and the
    // journal "Myynti". Later stars stay in the journal name.
    const int tahti = teksti.indexOf(QLatin1Char('*'));
    const QString tiedosto = tahti < 0 ? teksti : teksti.left(tahti);
    k.pvk = tahti < 0 ? QString() : teksti.mid(tahti + 1);
    // Canonical paths have links and ".." resolved, so the test below judges where the file really
    // lies and not how the path was written. They are empty for a path that does not exist.
    const QString juuriKanon = QFileInfo(juuri).canonicalFilePath();
    const QFileInfo fi(QDir(juuri).filePath(tiedosto.trimmed()));
    const QString kanon = fi.canonicalFilePath();
    if (tiedosto.trimmed().isEmpty() || kanon.isEmpty() || !fi.isFile()) {
        k.virhe = QStringLiteral("Tilikautta ei löydy: ") + tiedosto;
        return k;
    }
    // The file must lie exactly one folder below the root. With the root /data,
    // /data/Firma/2024.qop passes, while /data/2024.qop and /data/Firma/vanhat/2024.qop are
    // refused.
    const QString kansio = QFileInfo(kanon).absolutePath();
    if (juuriKanon.isEmpty() || QFileInfo(kansio).absolutePath() != juuriKanon) {
        k.virhe = QStringLiteral("Tilikauden on oltava yrityksen kansiossa datakansion alla: ") + tiedosto;
        return k;
    }
    if (const QString este = YrityksenTiedostonEste(kanon, false); !este.isEmpty()) {
        k.virhe = este;
        return k;
    }
    k.polku = kanon;
    return k;
}

// Reads the names from the file, opens the company and then the period, recomputes the balances,
// records the period as the last one and picks the journal. AvoinIstunto is used for the balances
// and the table list, so both must follow AvaaTilikausi.
void Pikakaynnistys(const QString& polku, const QString& pvk)
{
    QString virhe;
    const bool ok = Suojaa(8020, QStringLiteral("Tehtavaseuranta"), QStringLiteral("Pikakaynnistys"), [&] {
        QString yritys, kausi;
        {
            // A separate look for the names alone; db goes out of scope before AvaaTilikausi opens
            // the same file. Without OmatTiedot or a row in it the names stay empty.
            auto db = Tietokanta::Avaa(polku, true);
            if (db->OnkoTaulu(QStringLiteral("OmatTiedot"))) {
                const auto rivit = db->Rivit(QStringLiteral("SELECT YrityksenNimi, TilikaudenNimi FROM OmatTiedot LIMIT 1"));
                if (!rivit.empty()) {
                    yritys = rivit[0].value(0).toString();
                    kausi = rivit[0].value(1).toString();
                }
            }
        }
        gYrityksenNimi = yritys;
        AvaaYritys(QFileInfo(polku).absolutePath());
        gVaiheittain = 0;
        gTilikausiTietokanta = polku;
        AvaaTilikausi(polku);
        PaivitaKaikkiSaldot(*AvoinIstunto(), QStringLiteral("siirrytään tilikauteen"),
                            QStringLiteral("ei palauteta päiväkirjaa"));
        se_KirjoitaTiedosto(gTyoKansio + QStringLiteral("viimeqop.oma"), gTilikausiTietokanta);
        // Set again after the opening calls, so the names read from the period file stand whatever
        // those calls left here.
        gYrityksenNimi = yritys;
        gTilikaudenNimi = kausi;
        LisaaYritysTaulukkoon(gYrityksenNimi, gTilikaudenNimi, gTilikausiTietokanta);
        gPvkOlemassa = -1;
        gPvkValittu = -1;
        if (pvk.isEmpty()) {
            // No journal named: the period opens without one.
            gPvkValittu = 0;
            gPvkTaulu.clear();
        } else {
            // The display name must match exactly, letter case included. The loop does not stop at
            // a match, so of two tables showing the same name the last in sorted order is taken.
            QStringList taulut = AvoinIstunto()->db().Taulut();
            std::sort(taulut.begin(), taulut.end());
            QString loytyi;
            for (const QString& t : taulut)
                if (OnkoPaivakirja(t) && PvkNayttonimi(t) == pvk)
                    loytyi = t;
            if (loytyi.isEmpty()) {
                // The period is already open and listed at this point. Returning leaves the lambda
                // normally, skips the main window and lets the message be shown after Suojaa.
                virhe = QStringLiteral("Tilikaudella ei ole päiväkirjaa: ") + pvk;
                return;
            }
            gPvkTaulu = loytyi;
        }
        NaytaPaaikkuna();
    });
    // Text in virhe is told here before the program ends; a false from Suojaa ends it without a
    // further message.
    if (!virhe.isEmpty())
        lopetaViestilla(virhe);
    else if (!ok)
        Lopeta();
}

QString AinoaKopioKysymys()
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Tamlor Kirjanpito on jo käynnissä") + crlf + QStringLiteral("Siirrytäänkö siihen?") + crlf +
           crlf + QStringLiteral("Kyllä = siirrytään aiempaan, sammutetaan tämä") + crlf +
           QStringLiteral("Ei = sammutetaan aiempi/aiemmat, jatketaan tällä") + crlf +
           QStringLiteral("Peruuta = käynnistetään tämäkin (jos haluat kahdesti käyntiin)") + crlf;
}

QString AinoaKopioOtsikko()
{
    return QStringLiteral("TAMLOR KIRJANPITO ON JO KÄYNNISSÄ. SIIRRYTÄÄNKÖ SIIHEN? ");
}

QString KopionAvain()
{
    // cleanPath drops a trailing slash, so one root written in two ways gives one key. The hash
    // shortens the path to 12 hex digits. gJuurenPolku must be set before this is called.
    const QByteArray h =
        QCryptographicHash::hash(QDir::cleanPath(gJuurenPolku).toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QStringLiteral("kirjanpito-") + QString::fromLatin1(h);
}

bool HoidaToinenKopio()
{
    Tila& t = tila();
    // The lock object is also the context of the connection, so the listener disappears with it.
    // "lopeta" ends this copy; other text, such as "esiin", brings its visible windows forward.
    const auto kuuntele = [](AinoaKopio* k) {
        QObject::connect(k, &AinoaKopio::viestiSaapui, k, [](const QString& viesti) {
            if (viesti == QLatin1String("lopeta")) {
                Lopeta();
            } else {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible()) {
                        w->showNormal();
                        w->raise();
                        w->activateWindow();
                    }
            }
        });
    };
    t.kopio.reset();  // a lock this process held from an earlier start goes first
    t.kopio = std::make_unique<AinoaKopio>(KopionAvain());
    if (t.kopio->Ensimmainen()) {
        kuuntele(t.kopio.get());
        return true;
    }
    // Yes wakes the other copy and ends this one, No asks the others to end and tries to take over
    // the lock. Cancel falls through to the last return: this copy runs alongside, with no
    // listener.
    const int vastaus = MsgBox(AinoaKopioKysymys(), vbYesNoCancel | vbQuestion, AinoaKopioOtsikko());
    if (vastaus == vbYes) {
        t.kopio->HerataToinen(QStringLiteral("esiin"));
        return false;
    }
    if (vastaus == vbNo) {
        // The other copy ends through its own exit routine; this one waits a
        // few seconds for its lock and goes on in any case.
        t.kopio->HerataToinen(QStringLiteral("lopeta"));
        // 50 rounds with 100 ms between them make about 5 seconds. Each round asks a fresh object;
        // the one that comes first replaces t.kopio and starts to listen.
        for (int i = 0; i < 50; ++i) {
            auto uusi = std::make_unique<AinoaKopio>(KopionAvain());
            if (uusi->Ensimmainen()) {
                t.kopio = std::move(uusi);
                kuuntele(t.kopio.get());
                break;
            }
            QThread::msleep(100);
        }
    }
    return true;
}

bool KehittajanKaytto()
{
    // The value must be exactly "1" apart from surrounding blanks; "true" or "01" does not count.
    return Ymparistomuuttuja(QStringLiteral("TAMLOR_KEHITTAJA")).trimmed() == QLatin1String("1");
}

void AsetaKayttotilat()
{
    if (KehittajanKaytto()) {
        gDebugTila = -1;
        gKehittajaTila = -1;
        return;
    }
    gDebugTila = fe_OnkoDebugTila() ? -1 : 0;
    gKehittajaTila = 0;
}

bool KaynnistaEnsimmaiseenIkkunaan(const QStringList& argumentit)
{
    Tila& t = tila();
    t.vaihe = 0;
    const bool kehitys = KehittajanKaytto();
    // Set this early so that the steps below already run in developer mode; AsetaKayttotilat is
    // then skipped before the company list.
    if (kehitys) {
        gDebugTila = -1;
        gKehittajaTila = -1;
    }
    gMdiLatautuu = 0;
    RekisteroiKaikki();
    AsennaTulostustiedostonKysyja();
    AsennaTiedostovalintojenOvi();
    AsennaKirjoituksenEdistyminen();
    AsennaTallennusodotus();
    t.vaihe = 1;
    se_TarkistaAsennuspolku();
    t.vaihe = 2;
    se_TarkistaAsennuspolku();
    t.vaihe = 3;
    gJaljitys = 0;
    t.vaihe = 5;
    gPvkSaraJakaja = 200;
    gPvkSaraKerroinTeksti = 2.1;
    // Must come before LueRivikerroin, the help file path, AlustaPvkKenttaTaulu, KopionAvain and
    // TulkitseKomentorivi, which all start from gJuurenPolku.
    AsetaDatajuuri(fe_apppath());
    AlustaDatajuuri();
    gPvkSaraKerroinPap = LueRivikerroin();
    gTulostuspaiva = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    gVKProjekti = QStringLiteral("QO");
    gPuuttuvatKerataan = QStringLiteral("False");
    gOhjeTiedosto = gJuurenPolku + QStringLiteral("QOPOHJE.HLP");
    t.vaihe = 6;
    KieliAlustaRuu();
    // Joining with spaces brings an unquoted path with single spaces through whole. Empty text
    // means the ordinary start with the splash and the company list.
    const QString komentorivi = argumentit.join(QLatin1Char(' ')).trimmed();
    // The splash comes on screen before the slower steps (the login file,
    // the running-copy check, the print fonts and the company list), so a
    // user on a busy machine sees at once that the program started. A start
    // that ends on the way takes it away.
    QPointer<formAloitus> aloitus;
    if (komentorivi.isEmpty()) {
        t.vaihe = 23;
        aloitus = new formAloitus;
        aloitus->show();
        t.vaihe = 25;
        aloitus->repaint();
        // The event loop is not running yet, so the splash gets its paint events here. User input
        // is held back, so no click is handled in a half-started program.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Its destructor runs on a return and on an exception alike. The QPointer is null if there was
    // no splash or it has already been deleted, and then nothing is unloaded.
    struct Pois {
        QPointer<formAloitus>& w;
        ~Pois()
        {
            if (w) Unload(w);
        }
    } pois{aloitus};
    t.vaihe = 7;
    if (!SaaKaynnistaa())
        return false;
    t.vaihe = 8;
    se_AikaleimaKysyTyontekijamaaritys();
    gEuroKerroin = fe_Muuntokerroin();
    t.vaihe = 9;
    AlustaPvkKenttaTaulu();
    t.vaihe = 10;
    if (!HoidaToinenKopio())
        return false;
    t.vaihe = 15;
    AsetaVersio();
    t.vaihe = 16;
    gAanimerkki = -1;
    gDKeroNaytto = -1;
    gMdiSuljetaanTahallaan = 0;
    gYrityksetSuljetaanTahallaan = false;
    gKaudetSuljetaanTahallaan = 0;
    gPvktSuljetaanTahallaan = 0;
    gVelhoSuljetaanTahallaan = 0;
    t.vaihe = 17;
    FontitAlusta();
    if (!komentorivi.isEmpty()) {
        t.vaihe = 20;
        const Pikakohde k = TulkitseKomentorivi(komentorivi, gJuurenPolku);
        t.vaihe = 21;
        if (!k.virhe.isEmpty())
            lopetaViestilla(k.virhe);
        else
            Pikakaynnistys(k.polku, k.pvk);
        t.vaihe = 22;
        // True even after a failed quick start: Lopeta has then been called, and Main notices it
        // through OhjelmaLopetettu.
        return true;
    }
    t.vaihe = 26;
    if (!kehitys) AsetaKayttotilat();
    auto* yritykset = new formYritykset;
    yritykset->show();
    t.vaihe = 27;
    return true;
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(gOhjelmanNimi);
    AsennaQtnSuomennos();
    Tila& t = tila();
    bool jatka = true;
    bool ok = true;
    try {
        jatka = KaynnistaEnsimmaiseenIkkunaan(QApplication::arguments().mid(1));
    } catch (...) {
        ok = false;
        jatka = false;
        // Unwinding has already removed the splash, while t.vaihe still tells the step that
        // failed. An invalid procedure call is reported as the program being open already; other
        // errors go to se_KirjaaPoikkeus.
        const std::exception_ptr e = std::current_exception();
        const Virhe v = VirheKiinniOtetusta(e);
        if (v.numero == virhe::VirheellinenProseduurinKutsu) {
            MsgBox(KielelleRuu(QStringLiteral("Tamlor Kirjanpito on jo auki.")) + QLatin1Char('\n') +
                       KielelleRuu(QStringLiteral("Siirry käynnissä olevaan ohjelmaan")) + QLatin1Char('\n') +
                       QStringLiteral("vaihe = ") + QString::number(t.vaihe),
                   vbInformation);
        } else {
            se_KirjaaPoikkeus(e, 325, QString(), QStringLiteral("Main, vaihe = ") + QString::number(t.vaihe));
        }
    }
    // Exit code 1 means the start threw; a refused login, giving way to another copy or an early
    // Lopeta gives 0. Without the OhjelmaLopetettu test an event loop would start for a program
    // that has already ended.
    if (!jatka || OhjelmaLopetettu())
        return ok ? 0 : 1;
    return app.exec();
}

void AsennaKirjoituksenEdistyminen()
{
    // Alku turns the hourglass on and Loppu clears the text and turns it off. Calls in between
    // just refresh the count, grouped the Finnish way: 12345 shows as "12 345".
    AsetaKirjoituksenSeuraaja([](qint64 riveja, KirjoituksenVaihe vaihe) {
        if (vaihe == KirjoituksenVaihe::Loppu) {
            se_Edistyminen(QString());
            se_Tiimalasi(false);
            return;
        }
        if (vaihe == KirjoituksenVaihe::Alku)
            se_Tiimalasi(true);
        se_Edistyminen(KielelleRuu(QStringLiteral("Kirjoitan tulostetta:")) + QLatin1Char(' ') +
                       QLocale(QLocale::Finnish).toString(riveja) + QLatin1Char(' ') +
                       KielelleRuu(QStringLiteral("riviä")));
    });
}

void AsennaTiedostovalintojenOvi()
{
    AsetaValinnanTarkistus([](const QString& polku) {
        // An empty text means the choice is allowed and passes as it is; an obstacle is translated
        // for the user.
        const QString este = YrityksenTiedostonEste(polku);
        return este.isEmpty() ? este : KielelleRuu(este);
    });
    AsennaOviKirjoittajiin();
    AsennaOviTyopoytaan();
    AsetaVirhelokinYrityksenTarkistus(&OnkoKayttajalleAvoinYritys);
}
