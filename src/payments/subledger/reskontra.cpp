/*
 * Supplies the parts the sub-ledger update is built from: the account ranges and their test, the
 * invoice key, the recognition of helper rows, the input checks and the file. Writer and reader
 * share a fixed layout of ten lines a row, so a change to one needs the same change in the other.
 * The range-path routines work on the Reskontrapaivitys they are given, but LueLaskutTiedostosta
 * also takes the currency choice from the global gRahaMuunnos, which must be set before the call.
 * The range parser rejects nothing; checking the text is a separate step.
 */
#include "payments/subledger/reskontra.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tilivalit.h"
#include "common/yleisval.h"
#include "company/yritysovi.h"
#include "output/leikepoyta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <limits>

int gRahaMuunnos = 0;

ReskontranLaji ReskontranLajinTiedot(const QString& laji)
{
    // The four texts fill ReskontranLaji by position, so their order must follow the fields of the
    // struct.
    if (laji == QLatin1String("myynti"))
        return {QStringLiteral("wrm"), QStringLiteral("Myyntireskontrat (*.wrm)|*.wrm||"),
                QStringLiteral("Tallenna myyntireskontratiedosto nimellä"),
                QStringLiteral("Valitse vanha myyntireskontratiedosto")};
    return {QStringLiteral("wro"), QStringLiteral("Ostoreskontrat (*.wro)|*.wro||"),
            QStringLiteral("Tallenna ostoreskontratiedosto nimellä"),
            QStringLiteral("Valitse vanha ostoreskontratiedosto")};
}

QString LaskunAvain(const QString& laskunnumero, int alku, int pituus)
{
    // A number exactly `alku` characters long still has a key, its last character. The range
    // checks also keep a start or length below 1 away from mid().
    if (alku < 1 || pituus < 1 || laskunnumero.size() < alku)
        return QString();
    // mid() stops at the end of the text, so "123" with alku 2 and pituus 4 gives "23".
    return laskunnumero.mid(alku - 1, pituus);
}

std::vector<ResTilivali> LuoResTilivaliTaulukko(const QString& tilit)
{
    std::vector<ResTilivali> tulos;
    qsizetype i = 0;
    // Digits from position i; the character after them (the separator) is
    // passed over too. When the text runs out the separator is no ',' or '-'.
    auto numero = [&](QChar& erotin) {
        // The unicode test is needed because isDigit() also accepts the digits of other scripts.
        const qsizetype alku = i;
        while (i < tilit.size() && tilit.at(i).isDigit() && tilit.at(i).unicode() < 128)
            ++i;
        const QString luku = tilit.mid(alku, i - alku);
        // Stepping over the separator is what moves the outer loop on when there are no digits:
        // each call uses up at least one character while text is left.
        erotin = i < tilit.size() ? tilit.at(i++) : QChar();
        return luku;
    };
    while (i < tilit.size()) {
        QChar erotin;
        ResTilivali vali;
        vali.first = numero(erotin);
        // For "1700-1730,2000" the first call gives 1700 and '-', the second 1730 and takes the
        // comma, and the next round gives (2000, 2000). The test on i makes "1700-" a single
        // account instead of a range with an empty end.
        if (erotin == QLatin1Char('-') && i < tilit.size()) {
            QChar seuraava;
            vali.second = numero(seuraava);
        } else {
            vali.second = vali.first;
        }
        tulos.push_back(vali);
    }
    return tulos;
}

bool KuuluuTilivaleille(const Reskontrapaivitys& p, const QString& tili)
{
    bool tulos = false;
    Suojaa(7245, QStringLiteral("Reskntra"), QStringLiteral("KuuluuTilivaleille"), [&] {
        // Rows closed by the netting carry the whole ranges text as their account. A text such as
        // "1700-1730,2000" is no single account, so it is compared as a whole before the ranges.
        if (tili == p.gResTilit) {
            tulos = true;
            return;
        }
        for (const ResTilivali& v : p.gResTilivalit) {
            if (OnTilivalillaTekstina(tili, v.first, v.second)) {
                tulos = true;
                return;
            }
        }
    });
    return tulos;
}

bool OnkoResPaivAlleviiva(const ReskontraRivi& r)
{
    return r.Selite1 == QLatin1String("----------");
}

bool OnkoResPaivLaskunSaldo(const ReskontraRivi& r)
{
    // PaivitaLaskutRuudulle writes this row with the same KielellePap text, so the two must be
    // changed together.
    return r.Selite1 == KielellePap(QStringLiteral("LASKUN SALDO"));
}

bool OnkoResPaivTyhja(const ReskontraRivi& r)
{
    for (const QString* t : {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero, &r.Selite1,
                             &r.Selite2, &r.Debet, &r.Kredit})
        if (!t->isEmpty())
            return false;
    // A missing, zero or negative voucher number counts as nothing; the helper rows carry 0.
    if (r.Tositenumero && *r.Tositenumero > 0)
        return false;
    // An amount of at most half a cent, or none, still leaves the row empty.
    return !(r.Summa && std::abs(*r.Summa) > 0.005);
}

bool OnkoResPaivYhteenveto(const ReskontraRivi& r)
{
    const QString& s = r.Selite1;
    // Only the ends of the text are compared, since the accounts stand between them, as in "TILIN
    // 1700-1730 DEBET". "LASKUN SALDO" has a matching end but fails here on its start.
    if (s.left(5) != KielellePap(QStringLiteral("TILIN")).left(5))
        return false;
    // Five characters are compared at the end, so KREDIT is recognised by "REDIT".
    for (const char* loppu : {"DEBET", "KREDIT", "SALDO"})
        if (s.right(5) == KielellePap(QString::fromLatin1(loppu)).right(5))
            return true;
    return false;
}

double LaskunSaldo(const Reskontrapaivitys& p, const QString& laskunnumero, const QString& tili)
{
    double saldo = 0;
    Suojaa(193, QString(), QStringLiteral("LaskunSaldo"), [&] {
        for (const ReskontraRivi& r : p.gResLaskut) {
            // The comparison is exact, and both loaders store invoice numbers trimmed and in lower
            // case, so the caller must pass the number in that form.
            if (r.Laskunnumero != laskunnumero)
                continue;
            // The account is compared as a text and not against the ranges. For rows the netting
            // has closed, `tili` must therefore be the whole ranges text.
            if (r.Debet == tili)
                saldo += r.Summa.value_or(0);
            else if (r.Kredit == tili)
                saldo -= r.Summa.value_or(0);
        }
    });
    return saldo;
}

void KirjoitaReskontratiedosto(const QString& polku, const std::vector<ReskontraRivi>& rivit, Summamuoto muoto)
{
    const QChar desimaali = muoto == Summamuoto::Leike ? LeikeDesimaalimerkki() : QChar();
    Tekstikirjoittaja f(polku);
    for (const ReskontraRivi& r : rivit) {
        // A number of 0 or more gets a leading blank where a negative one has its minus sign. A
        // missing number becomes an empty line, which keeps the count at ten but reads back as 0.
        f.Rivi(!r.Tositenumero ? QString()
               : *r.Tositenumero >= 0 ? QLatin1Char(' ') + QString::number(*r.Tositenumero)
                                      : QString::number(*r.Tositenumero));
        for (const QString* t : {&r.Paivamaara, &r.Tositelaji, &r.Kustannuspaikka, &r.Laskunnumero, &r.Selite1,
                                 &r.Selite2, &r.Debet, &r.Kredit})
            f.Rivi(*t);
        if (!r.Summa)
            f.Rivi(QString());
        else if (muoto == Summamuoto::Leike)
            f.Rivi(SummaLeikeTekstiksi(RahaTekstiRyhmiteltyna(*r.Summa), desimaali));
        else
            f.Rivi(RahaTekstiRyhmiteltyna(*r.Summa));
    }
    f.Valmis();
}

std::vector<ReskontraRivi> LueReskontratiedosto(const QString& polku, int rahaMuunnos)
{
    TarkistaYrityksenTiedosto(polku);
    if (!QFile::exists(polku))
        throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Reskontratiedostoa %1 ei löydy.").arg(polku));
    const QStringList rivit = LueRivit(polku);
    // With 25 lines the third row would lack five fields, so the file is refused before any row is
    // built. An empty file passes and gives no rows.
    if (rivit.size() % 10 != 0)
        throw Virhe(virhe::VirheellinenProseduurinKutsu,
                    QStringLiteral("Reskontratiedosto %1 päättyy kesken laskun rivillä %2.")
                        .arg(polku)
                        .arg(rivit.size()));
    std::vector<ReskontraRivi> tulos;
    tulos.reserve(rivit.size() / 10);
    for (qsizetype i = 0; i < rivit.size(); i += 10) {
        ReskontraRivi r;
        const double numero = std::nearbyint(yleisVal(rivit.at(i)));
        // The test is written as a negation so that a NaN, which fails every comparison, is
        // refused too. It must come before the cast, because converting a double outside the range
        // of qint32 is undefined.
        if (!(numero >= std::numeric_limits<qint32>::min() && numero <= std::numeric_limits<qint32>::max()))
            throw Virhe(virhe::Ylivuoto, QStringLiteral("Reskontratiedoston %1 rivin %2 tositenumero \"%3\" ei kelpaa.")
                                             .arg(polku)
                                             .arg(i + 1)
                                             .arg(rivit.at(i)));
        r.Tositenumero = qint32(numero);
        r.Paivamaara = rivit.at(i + 1);
        r.Tositelaji = rivit.at(i + 2);
        r.Kustannuspaikka = rivit.at(i + 3);
        r.Laskunnumero = rivit.at(i + 4).trimmed().toLower();
        r.Selite1 = rivit.at(i + 5);
        r.Selite2 = rivit.at(i + 6);
        r.Debet = rivit.at(i + 7);
        r.Kredit = rivit.at(i + 8);
        QString summa = rivit.at(i + 9);
        // The conversion works on the amount as text, so it has to come before yleisVal makes it a
        // number.
        if (rahaMuunnos == 1)
            summa = fe_MarkoistaEuroiksi(summa);
        else if (rahaMuunnos == 2)
            summa = fe_EuroistaMarkoiksi(summa);
        r.Summa = yleisVal(summa);
        tulos.push_back(std::move(r));
    }
    return tulos;
}

bool LueLaskutTiedostosta(Reskontrapaivitys& p, const QString& polku)
{
    return Suojaa(195, QString(), QStringLiteral("LueLaskutTiedostosta"), [&] {
        // The file is read into a list of its own first, so an exception in the middle leaves
        // gResLaskut as it was.
        std::vector<ReskontraRivi> rivit = LueReskontratiedosto(polku, gRahaMuunnos);
        p.gResLaskut.insert(p.gResLaskut.end(), std::make_move_iterator(rivit.begin()),
                            std::make_move_iterator(rivit.end()));
    });
}

bool KirjoitaLaskutTiedostoon(const Reskontrapaivitys& p, const QString& polku)
{
    return Suojaa(192, QString(), QStringLiteral("KirjoitaLaskutTiedostoon"),
                  [&] { KirjoitaReskontratiedosto(polku, p.gResLaskut, Summamuoto::Leike); });
}

bool ResOnkoTileissaVirheita(const QString& tilit)
{
    // Starts as true, so that a failure inside the guarded block counts as a faulty text.
    bool virhe = true;
    Suojaa(64311, QStringLiteral("reskontra"), QStringLiteral("ResOnkoTileissaVirheita"), [&] {
        static const QRegularExpression sallittu(QStringLiteral("^[0-9,-]+$"));
        virhe = !sallittu.match(tilit).hasMatch();
    });
    return virhe;
}

QString ReskontranSyottovirheet(int ekaIndeksi, int vikaIndeksi, const QString& alku, int leveys,
                                const QString& pituus)
{
    // A whole number written exactly as the number: no sign, blank, leading zero or decimals.
    static const QRegularExpression luku(QStringLiteral("^[1-9][0-9]{0,8}$"));
    QString viestit;
    // The messages are collected rather than stopping at the first, so the user sees all the
    // faults at once. Equal indexes are accepted and mean a single journal.
    if (vikaIndeksi < ekaIndeksi)
        viestit += KielelleRuu(QStringLiteral("Päivitettävä jakso ei voi alkaa ennen kuin se on päättynyt.")) +
                   QLatin1Char('\n');
    // The pattern allows at most nine digits, so toInt() cannot overflow. With leveys 10, "10"
    // passes, while "11", "0" and "05" give the message.
    if (!luku.match(alku).hasMatch() || alku.toInt() > leveys)
        viestit += KielelleRuu(QStringLiteral("Ensimmäisen verrattavan merkin sijainti voi olla kokonaisluku välillä 1 .. ")) +
                   QString::number(leveys) + QStringLiteral(".\n");
    if (!luku.match(pituus).hasMatch())
        viestit += QStringLiteral("Verrattavien merkkien määrä voi olla positiivinen kokonaisluku 1, 2, ..\n");
    return viestit;
}
