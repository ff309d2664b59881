/*
 * Gives the sub-ledger list window its captions, cell texts, edits and sorts, and turns lists into
 * clipboard text. The window functions reach their rows through NakyvaLista, which picks one of
 * the two lists in Reskontrapaivitys from gResLista at the moment of the call, while ResAakkosta
 * works on gResLaskut whichever list is showing. Tekstikentta ties column numbers 1 to 8 to the
 * text fields, and the voucher number (0) and the amount (9) are handled apart because they may be
 * missing. ResJarjesta2 and the clipboard functions take the rows as a parameter and do not touch
 * that shared state.
 */
#include "payments/subledger/reskontralista.h"

#include "common/luvut.h"
#include "common/merkistot.h"
#include "common/pulma.h"
#include "common/yleisval.h"
#include "journal/pvkrivi.h"
#include "platform/db/sqlfunktiot.h"

#include <QDate>
#include <optional>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Column 1 is Paivamaara and column 8 is Kredit; 0 and 9 give a null pointer because they are not
// texts. Callers dereference the result directly, so they must have dealt with those two columns
// and with the range first. The pointer leads into `r` and lives no longer than that row.
QString* Tekstikentta(ReskontraRivi& r, int sarake)
{
    QString* kentat[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                         &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    return sarake >= 1 && sarake <= 8 ? kentat[sarake - 1] : nullptr;
}

// A number from 0 up gets a blank where a negative one has its sign, so 12 becomes " 12" and -12
// stays "-12". A missing number gives an empty text.
QString Numero(const ReskontraRivi& r)
{
    if (!r.Tositenumero)
        return QString();
    const qint32 n = *r.Tositenumero;
    return n >= 0 ? QLatin1Char(' ') + QString::number(n) : QString::number(n);
}

}  // namespace

QStringList ReskontralistanOtsikot()
{
    return {QStringLiteral("Tosno"),   QStringLiteral("Päivämäärä"), QStringLiteral("Laji"),
            QStringLiteral("KustP"),   QStringLiteral("Lsno"),       QStringLiteral("Selite 1"),
            QStringLiteral("Selite 2"), QStringLiteral("Debet"),     QStringLiteral("Kredit"),
            QStringLiteral("Summa")};
}

std::vector<ReskontraRivi>& NakyvaLista(Reskontrapaivitys& p)
{
    // The choice is made anew on each call, so a reference held over a change of gResLista still
    // means the earlier list. Every value other than "päivitys" leads to the invoice rows.
    return p.gResLista == QStringLiteral("päivitys") ? p.gResPaivitys : p.gResLaskut;
}

const std::vector<ReskontraRivi>& NakyvaLista(const Reskontrapaivitys& p)
{
    return p.gResLista == QStringLiteral("päivitys") ? p.gResPaivitys : p.gResLaskut;
}

QVariant GetUserData(const Reskontrapaivitys& p, int rivi, int sarake)
{
    // Declared outside the guarded block so that the early return for a missing cell leaves it
    // without a value. A cell that exists but is blanked gets an empty text instead.
    QVariant tulos;
    Suojaa(21, QStringLiteral("formResTuloste"), QStringLiteral("GetUserData"), [&] {
        const std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        if (rivi < 0 || rivi >= int(lista.size()) || sarake < 0 || sarake > 9)
            return;
        // A copy, since Tekstikentta wants a row it may write to and the list here is const.
        ReskontraRivi r = lista[size_t(rivi)];
        const QString summa = r.Summa ? RahaTekstiRyhmiteltyna(*r.Summa) : QString();
        if (p.gResLista != QStringLiteral("päivitys")) {
            tulos = sarake == 0 ? Numero(r) : sarake == 9 ? summa : *Tekstikentta(r, sarake);
            return;
        }
        const bool tyhja = OnkoResPaivTyhja(r), viiva = OnkoResPaivAlleviiva(r),
                   saldo = OnkoResPaivLaskunSaldo(r), yhteenveto = OnkoResPaivYhteenveto(r);
        // Column 5 keeps its text on an account total row, which is where the label stands, while
        // column 0 is blanked on all four kinds of special row.
        if (sarake == 0)
            tulos = tyhja || viiva || saldo || yhteenveto ? QString() : Numero(r);
        else if (sarake == 5)
            tulos = viiva || saldo ? QString() : r.Selite1;
        else if (sarake == 9)
            tulos = tyhja ? QString() : viiva ? QStringLiteral("----------") : summa;
        else
            tulos = *Tekstikentta(r, sarake);
    });
    return tulos;
}

bool ResKirjoitaSolu(Reskontrapaivitys& p, int rivi, int sarake, const QString& arvo)
{
    bool kirjoitettu = false;
    Suojaa(18, QStringLiteral("formResTuloste"), QStringLiteral("ResKirjoitaSolu"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        if (rivi < 0 || rivi >= int(lista.size()) || sarake < 0 || sarake > 9)
            return;
        ReskontraRivi& r = lista[size_t(rivi)];
        const QString t = arvo.trimmed();
        if (sarake == 0) {
            // With the default rounding mode a half goes to the even neighbour: 2.5 is stored as 2
            // and 3.5 as 4.
            const double n = std::nearbyint(yleisVal(t));
            // Written as a negated range test so that a NaN, for which both comparisons are false,
            // is refused too. The throw comes before the assignment, so the row keeps its earlier
            // number and the result stays false.
            if (!(n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max()))
                throw Virhe(virhe::Ylivuoto, QStringLiteral("Tositenumero %1 on liian suuri.").arg(t));
            r.Tositenumero = qint32(n);
        } else if (sarake == 9) {
            r.Summa = yleisVal(t);
        } else {
            *Tekstikentta(r, sarake) = t;
        }
        kirjoitettu = true;
    });
    return kirjoitettu;
}

int ResPoistaRivi(Reskontrapaivitys& p, int rivi)
{
    int kursori = -1;
    Suojaa(953, QString(), QStringLiteral("menuMuokkaaPoista_Click"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        // With a single row the index is not looked at: the list is emptied even if `rivi` points
        // elsewhere.
        if (lista.size() <= 1) {
            lista.clear();
            return;
        }
        if (rivi < 0 || rivi >= int(lista.size()))
            return;
        lista.erase(lista.begin() + rivi);
        // The cursor keeps its index, where the following row now stands, unless the last row
        // went: removing row 4 of five gives min(4, 3) = 3.
        kursori = std::min(rivi, int(lista.size()) - 1);
    });
    return kursori;
}

int ResLisaaRivi(Reskontrapaivitys& p, int rivi)
{
    int kursori = -1;
    Suojaa(952, QString(), QStringLiteral("menuMuokkaaLisaa_Click"), [&] {
        std::vector<ReskontraRivi>& lista = NakyvaLista(p);
        ReskontraRivi tyhja;
        tyhja.Tositenumero = 0;
        for (int s = 1; s <= 8; ++s)
            *Tekstikentta(tyhja, s) = QLatin1String("");
        tyhja.Summa = 0;
        // The upper limit is the size and not the last index, so a row can also be added after the
        // last one. With three rows, 7 becomes 3 and -1 becomes 0.
        const int paikka = lista.empty() ? 0 : std::clamp(rivi, 0, int(lista.size()));
        lista.insert(lista.begin() + paikka, tyhja);
        kursori = paikka;
    });
    return kursori;
}

void ResAakkosta(Reskontrapaivitys& p, int kentta)
{
    Suojaa(1001, QStringLiteral("reskntra"), QStringLiteral("ResAakkosta"), [&] {
        // Each key is converted once and paired with the row's index, so the sort moves small
        // pairs and the rows themselves are moved once at the end.
        std::vector<std::pair<QByteArray, qsizetype>> avaimet;
        avaimet.reserve(p.gResLaskut.size());
        for (qsizetype i = 0; i < qsizetype(p.gResLaskut.size()); ++i) {
            const ReskontraRivi& r = p.gResLaskut[size_t(i)];
            // The invoice number keeps its case, unlike the two descriptions. Any `kentta` other
            // than 0 and 1 sorts by Selite2.
            const QString avain = kentta == 0 ? r.Laskunnumero : kentta == 1 ? r.Selite1.toLower() : r.Selite2.toLower();
            avaimet.emplace_back(KahdeksanBittisenTavut(avain), i);
        }
        // Byte order of the Windows-1252 texts; equal keys keep their order.
        std::stable_sort(avaimet.begin(), avaimet.end(), [](const auto& a, const auto& b) {
            // Plain char may be signed, and then ä (byte 0xE4) would count as negative and come
            // before the letters a to z.
            return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                                [](char x, char y) { return uchar(x) < uchar(y); });
        });
        std::vector<ReskontraRivi> jarjestetty;
        jarjestetty.reserve(avaimet.size());
        // The indexes are a permutation of the rows, so no row is moved from twice, and the
        // emptied list is replaced right after.
        for (const auto& a : avaimet)
            jarjestetty.push_back(std::move(p.gResLaskut[size_t(a.second)]));
        p.gResLaskut = std::move(jarjestetty);
    });
}

namespace {

// Builds one row for both clipboard functions. With `paivitys` false the four special-row tests
// are skipped, so an invoice row is never blanked for looking like a special row.
QString Leikerivi(const ReskontraRivi& r, bool paivitys)
{
    const bool tyhja = paivitys && OnkoResPaivTyhja(r), viiva = paivitys && OnkoResPaivAlleviiva(r),
               saldo = paivitys && OnkoResPaivLaskunSaldo(r), yhteenveto = paivitys && OnkoResPaivYhteenveto(r);
    // A tab or a line break inside a text would split the cell or the row on pasting, so each such
    // character becomes one blank.
    auto puhdas = [](QString t) {
        for (QChar& c : t)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        return t;
    };
    QStringList k;
    k << (tyhja || viiva || saldo || yhteenveto || !r.Tositenumero ? QString() : QString::number(*r.Tositenumero));
    const QString* tekstit[] = {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero,
                                &r.Selite1,    &r.Selite2,    &r.Debet,           &r.Kredit};
    // Index 4 in this array is Selite1, which is column 5 in the window.
    for (int i = 0; i < 8; ++i)
        k << (i == 4 && (viiva || saldo) ? QString() : puhdas(*tekstit[i]));
    // An underline row carries the hyphens whether or not it has an amount
    // (the single-account path stores none).
    k << (tyhja ? QString() : viiva ? QStringLiteral("----------") : r.Summa ? YleinenLukumuoto(*r.Summa) : QString());
    return k.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}

}  // namespace

QString ListaLeikkeeksi(const std::vector<ReskontraRivi>& rivit)
{
    QString teksti;
    Suojaa(8880, QStringLiteral("reskntra"), QStringLiteral("ListaLeikepoydalle"), [&] {
        for (const ReskontraRivi& r : rivit)
            teksti += Leikerivi(r, false);
    });
    return teksti;
}

QString PaivityslistaLeikkeeksi(const std::vector<ReskontraRivi>& rivit, int raja, bool* katkesi)
{
    QString teksti;
    if (katkesi)
        *katkesi = false;
    Suojaa(8888, QStringLiteral("reskntra"), QStringLiteral("PaivityslistaLeikepoydalle"), [&] {
        for (const ReskontraRivi& r : rivit) {
            // Tested before a row is added, so rows are never cut and the last one may run past
            // the limit: with a limit of 100 and 99 characters so far, one more whole row still
            // goes in. `katkesi` is set only when a row is really left out.
            if (raja > 0 && teksti.size() > raja) {
                if (katkesi)
                    *katkesi = true;
                return;
            }
            teksti += Leikerivi(r, true);
        }
    });
    return teksti;
}

namespace {

// A key value of a row: a number, a date's day or a text; null when missing.
struct Avain {
    bool nulli = true;
    // Holds the voucher number, the amount or the Julian day of the date; `teksti` decides the
    // order only for the other columns.
    double luku = 0;
    QString teksti;
};

std::optional<QDate> LuePaiva(const QString& t)
{
    for (const char* muoto : {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t.trimmed(), QString::fromLatin1(muoto));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

int Vertaa(const Avain& a, const Avain& b, bool tekstina)
{
    // One missing value gives -1 or 1 and two give 1 - 1 = 0. The caller negates this for a
    // descending key, so missing values then come last.
    if (a.nulli || b.nulli)
        return int(b.nulli) - int(a.nulli);  // a missing value first
    if (tekstina)
        return VertaaSuomi(a.teksti, b.teksti);
    return a.luku < b.luku ? -1 : a.luku > b.luku ? 1 : 0;
}

}  // namespace

bool ResJarjesta2(std::vector<ReskontraRivi>& rivit, const QString& kentta1, const QString& suunta1,
                  const QString& kentta2, const QString& suunta2)
{
    // The position of a name in this list is used as the column number, so the first ten names
    // must stand in the order that Tekstikentta and the tests for 0, 1 and 9 expect.
    const QStringList nimet = PvkKenttaNimet().mid(0, 10);
    struct Jarjestys {
        int kentta;
        bool laskeva;
    };
    std::vector<Jarjestys> avaimet;
    // An unknown or empty name adds no key, and any direction other than DESC, in either case of
    // letters, means ascending.
    auto lisaa = [&](const QString& nimi, const QString& suunta) {
        const int i = nimet.indexOf(nimi);
        if (i >= 0)
            avaimet.push_back({i, suunta.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    };
    lisaa(kentta1, suunta1);
    lisaa(kentta2, suunta2);
    // A repeated key does no harm here: if the second key was already Tositenumero, the added one
    // is reached only when the two numbers are equal.
    if (avaimet.size() == 2 && avaimet.front().kentta == 1) {
        lisaa(QStringLiteral("Tositenumero"), QStringLiteral("ASC"));
        lisaa(QStringLiteral("Tositelaji"), QStringLiteral("ASC"));
    }
    if (avaimet.empty())
        return true;

    auto arvo = [](const ReskontraRivi& r, int kentta, bool& kelpaa) {
        Avain a;
        if (kentta == 0) {
            a.nulli = !r.Tositenumero;
            a.luku = r.Tositenumero.value_or(0);
        } else if (kentta == 9) {
            a.nulli = !r.Summa;
            a.luku = r.Summa.value_or(0);
        } else {
            ReskontraRivi kopio = r;
            const QString t = *Tekstikentta(kopio, kentta);
            a.nulli = t.isNull();
            a.teksti = t;
            // An empty date counts as missing and sorts as such, while a text that is not a date
            // makes the whole sort fail. `kelpaa` can only turn false, so one bad row is enough.
            if (kentta == 1 && !t.isEmpty()) {
                const std::optional<QDate> d = LuePaiva(t);
                kelpaa = kelpaa && d.has_value();
                a.luku = d ? double(d->toJulianDay()) : 0;
            } else if (kentta == 1) {
                a.nulli = true;
            }
        }
        return a;
    };
    std::vector<std::pair<std::vector<Avain>, qsizetype>> taulu;
    bool kelpaa = true;
    // All keys are worked out before any row is moved, which is what lets a bad date leave `rivit`
    // untouched.
    for (qsizetype i = 0; i < qsizetype(rivit.size()); ++i) {
        std::vector<Avain> a;
        for (const Jarjestys& j : avaimet)
            a.push_back(arvo(rivit[size_t(i)], j.kentta, kelpaa));
        taulu.emplace_back(std::move(a), i);
    }
    if (!kelpaa)
        return false;
    std::stable_sort(taulu.begin(), taulu.end(), [&](const auto& x, const auto& y) {
        for (size_t k = 0; k < avaimet.size(); ++k) {
            const int kentta = avaimet[k].kentta;
            // Columns 0, 1 and 9 compare by `luku`, so dates go by day and not by their written
            // form: 2.10.2023 comes before 1.11.2023.
            int v = Vertaa(x.first[k], y.first[k], kentta != 0 && kentta != 9 && kentta != 1);
            if (avaimet[k].laskeva)
                v = -v;
            if (v != 0)
                return v < 0;
        }
        return false;
    });
    std::vector<ReskontraRivi> uusi;
    uusi.reserve(rivit.size());
    for (const auto& t : taulu)
        uusi.push_back(rivit[size_t(t.second)]);
    rivit = std::move(uusi);
    return true;
}
