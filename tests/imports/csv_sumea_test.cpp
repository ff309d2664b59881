// Random and mutated input through the CSV journal reader, the broker
// converter and the three online-bank layouts: no crash, and an error names
// a line of the input.
#include "sumea.h"

#include "imports/csv/csvpaivakirja.h"
#include "imports/csv/valittajacsv.h"
#include "imports/csv/verkkotiliote.h"

#include <QRegularExpression>

namespace {

// Latin-1 maps each byte to exactly one character, so mutated bytes that are not valid UTF-8 still
// reach the readers, and line feeds counted in the bytes match those in the text.
QString Teksti(const QByteArray& b) { return QString::fromLatin1(b); }

// Zero means the reader accepted the input; otherwise this is the line its error names.
qint64 Virherivi(const Lukutulos& t) { return std::holds_alternative<TuontiVirhe>(t) ? std::get<TuontiVirhe>(t).rivi : 0; }

}  // namespace

TEST(CsvSumea, PaivakirjanRivit)
{
    const std::vector<Kentta> kentat = {{QStringLiteral("Tositenumero"), Kenttatyyppi::Long, 0, false},
                                        {QStringLiteral("Paivamaara"), Kenttatyyppi::Teksti, 10, false},
                                        {QStringLiteral("Selite1"), Kenttatyyppi::Teksti, 30, false},
                                        {QStringLiteral("Summa"), Kenttatyyppi::Double, 0, false}};
    const QStringList a = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    // Column numbers count from 1, one entry per field. Selite1 draws on column 3 and also on
    // column 5, which the first seed row has (x) and the second, with four columns, lacks.
    const QStringList b = {QString(), QString(), QStringLiteral("5"), QString()};
    Sumenna({"1;1.1.2026;\"a;\"\"b\"\"\";12,50;x\r\n2;2.1.2026;c;1e3\r\n"}, [&](const QByteArray& t) {
        return Virherivi(CsvPaivakirjaEra(kentat, Teksti(t).split(QLatin1Char('\n')), "s.csv", ";", a, b));
    });
}

TEST(CsvSumea, Valittaja)
{
    const QByteArray malli = "Id;Kirjauspäivä;Kauppapäivä;Maksupäivä;Tapahtumatyyppi\n"
                             "1;2026-01-02;;;MYYNTI;NOKIA;;;100;4,5;;9,00;441;EUR;;;;;1;\n"
                             "2;2026-01-03;;;VALUUTAN MYYNTI;;;;;;;0;-1000;USD;;;;;0,9;\n"
                             "3;2026-01-03;;;VALUUTAN OSTO;;;;;;;0;905,50;EUR;;;;;1;\n"
                             "4;2026-01-03;;;LAJIMAKSU;;;;;;;0;-1;EUR;;;;;1; ALV \n";
    const valittajacsv::Tilit tilit = valittajacsv::Tilit::Oletukset();
    Sumenna({malli}, [&](const QByteArray& t) -> qint64 {
        QString jalki;  // the window's trace box as well
        const auto m = valittajacsv::Muunna(Teksti(t), "s.csv", tilit, {}, &jalki);
        const auto l = valittajacsv::Osinkolistaus(Teksti(t), "s.csv", 1);
        if (const auto* v = std::get_if<TuontiVirhe>(&l); v && (v->rivi < 1 || v->rivi > t.count('\n') + 1)) return -1;
        return std::holds_alternative<TuontiVirhe>(m) ? std::get<TuontiVirhe>(m).rivi : 0;
    });
}

TEST(CsvSumea, Verkkotiliote)
{
    using namespace verkkotiliote;
    Asetukset a;
    a.etsiPankkiTili = [](const QString&) { return QStringLiteral("1910"); };
    a.selitteet[0] = QStringLiteral("x");
    a.tilit[0] = QStringLiteral("3000");
    a.laskunumero = Laskunumero::ViitteenMerkista;
    a.viitteenAlusta = 3;
    a.viitteenAlustaMerkkia = 4;
    const QByteArray op = "Tilinumero FI21 1234 5600 0007 85\r\n01.02.26    100,00  x\r\n02.02.26 S?HK?\r\n";
    const QByteArray csv = "Kirjauspäivä;a\n1.2.2026;1.2.2026;250,00;106;T;X;F;00012345;Viesti: a;A\n";
    const QByteArray aktia = "XXXXXXXXXXXXXXXXXXXXXX 0102 TEXT                                          1 250,00 +\n"
                             "      Y  M\n      VIITE   = 1234561\n";
    // The readers number lines at CR LF, LF or a lone CR.
    static const QRegularExpression loppu(QStringLiteral("\r\n|\n|\r"));
    // Each reader gets all three seeds, so it also meets well-formed text of the other two
    // layouts.
    for (const auto lue : {&LueOp, &LueOpCsv, &LueAktiaHandels}) {
        Sumenna({op, csv, aktia}, [&](const QByteArray& t) -> qint64 {
            const qint64 r = Virherivi(lue(Teksti(t), a, 1));
            // Lines are counted with the readers' own breaks: a lone CR also starts a line, so a
            // valid number can exceed the count of line feeds. The range is therefore settled
            // here, and the result is reduced to 0 for no error, 1 for a line within the input and
            // -1 for one outside it.
            return r >= 0 && r <= Teksti(t).split(loppu).size() ? std::min<qint64>(r, 1) : -1;
        });
    }
}
