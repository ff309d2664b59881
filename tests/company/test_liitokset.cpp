// The key sender of the windows and the task-tracker marking.
#include "common/globals.h"
#include "common/pulma.h"
#include "company/dorva.h"
#include "company/nappaimet.h"
#include "platform/db/tietokanta.h"
#include "support/kirjanpito.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records each key press with its modifiers, in order of arrival, so a test can compare the keys a
// notation string produced.
class Nappaimisto : public QWidget {
public:
    Nappaimisto() { setFocusPolicy(Qt::StrongFocus); }
    QList<QPair<int, Qt::KeyboardModifiers>> painetut;

protected:
    void keyPressEvent(QKeyEvent* e) override { painetut << qMakePair(e->key(), e->modifiers()); }
    // Qt offers Tab to this method before keyPressEvent. Returning false declines the focus move,
    // and the press then reaches the recorder; otherwise the Tab in the string would be missing
    // from the list.
    bool focusNextPrevChild(bool) override { return false; }  // Tab stays here
};

// Opening with WriteOnly empties an existing file, so each call replaces the whole content. The
// file is closed when f goes out of scope, before the caller reads it.
void Kirjoita(const QString& polku, const QString& teksti)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(teksti.toUtf8());
}

}  // namespace

TEST(Nappaimet, MerkintaMeneeKohdistettuunOhjaimeen)
{
    Nappaimisto w;
    w.show();
    w.activateWindow();
    w.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The string gives ten presses: seven Down, Tab with Shift, F with Alt, and Return for the
    // tilde. For the eighth only the modifier is checked, as Qt has a key code of its own for a
    // backward Tab.
    LahetaNappaimia(QStringLiteral("{DOWN 7}+{TAB}%f~"));
    ASSERT_EQ(w.painetut.size(), 10);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.painetut[i].first, Qt::Key_Down);
    EXPECT_TRUE(w.painetut[7].second & Qt::ShiftModifier);
    EXPECT_EQ(w.painetut[8], qMakePair(int(Qt::Key_F), Qt::KeyboardModifiers(Qt::AltModifier)));
    EXPECT_EQ(w.painetut[9].first, Qt::Key_Return);
}

TEST(Dorva, KuukausiPaivamaarasta)
{
    // Six digits are day, month and two-digit year, so "311225" gives month 12 of 2025; eight
    // digits carry the full year. Month 13, an empty text and letters are refused, and the two
    // outputs are then not checked.
    const struct {
        const char* teksti;
        bool ok;
        int kuukausi, vuosi;
    } tapaukset[] = {{"31.1.2025", true, 1, 2025}, {"311225", true, 12, 2025}, {"31122024", true, 12, 2024},
                     {"", false, 0, 0},           {"31.13.2025", false, 0, 0}, {"abc", false, 0, 0}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        int kk = 0, v = 0;
        EXPECT_EQ(DorvaKuukausi(QString::fromLatin1(t.teksti), kk, v), t.ok);
        if (t.ok) {
            EXPECT_EQ(kk, t.kuukausi);
            EXPECT_EQ(v, t.vuosi);
        }
    }
}

TEST(Dorva, MerkitseeKuukaudenTehtavatTehdyiksi)
{
    TestiKirjanpito k;
    gTyoKansio = k.yritysKansio();
    const QString asennus = k.polku(QStringLiteral("seuranta"));
    QDir().mkpath(asennus + QStringLiteral("/dorva"));
    // The quote in the id would end a string literal if the id were joined into a query, and rows
    // of other companies could match. The expected lists below hold only if it is compared as a
    // plain value.
    const QString ytunnus = QStringLiteral("1234567-8' OR '1'='1");
    Kirjoita(k.yritysKansio() + QStringLiteral("perus.oma"), QStringLiteral("txtTieto(3) = ") + ytunnus + "\r\n");
    {
        auto db = Tietokanta::Luo(DorvaTietokanta(asennus));
        db->Suorita(QStringLiteral("CREATE TABLE \"Tehtävät\" (YrID TEXT, Aihepiiri TEXT, Kuukausi TEXT, Vuosi TEXT, "
                                   "Kohdistus TEXT, \"Valmis pvm\" TEXT)"));
        const auto lisaa = [&](const QString& y, const char* kk, const char* kohdistus, const QVariant& valmis) {
            db->Suorita(QStringLiteral("INSERT INTO \"Tehtävät\" VALUES (?, 'KP', ?, '2025', ?, ?)"),
                        {y, QString::fromLatin1(kk), QString::fromLatin1(kohdistus), valmis});
        };
        // The numbers at the ends of the lines are the rowids the later checks use. Row 2 has only
        // spaces as its date and must count as open.
        lisaa(ytunnus, "1", "alv-laskelma", QVariant());  // 1
        lisaa(ytunnus, "1", "palkat", QStringLiteral("  "));  // 2
        lisaa(ytunnus, "2", "alv-laskelma", QVariant());  // 3: other month
        lisaa(QStringLiteral("1234567-8"), "1", "alv-laskelma", QVariant());  // 4: other company
        lisaa(ytunnus, "1", "tilinpäätös", QStringLiteral("5.2.2025"));  // 5: done already
    }
    // Gives the rowids of the rows with a date that is not blank, in order. Row 5 has one from the
    // start, so {5} means that nothing was marked.
    const auto valmiit = [&] {
        auto db = Tietokanta::Avaa(DorvaTietokanta(asennus), true);
        QList<int> l;
        for (const auto& r : db->Rivit(QStringLiteral("SELECT rowid, \"Valmis pvm\" FROM \"Tehtävät\" ORDER BY rowid")))
            if (!r[1].toString().trimmed().isEmpty())
                l << r[0].toInt();
        return l;
    };
    const auto asetukset = [&](const char* valinta) {
        Kirjoita(k.polku(QStringLiteral("dorva.oma")),
                 QStringLiteral("txtDorvaKansio = ") + asennus + QStringLiteral("\r\n") +
                     QString::fromLatin1(valinta) + QStringLiteral(" = True\r\n"));
    };
    // The three options are tried in growing scope on the same table. "optEi" marks nothing, the
    // VAT option adds row 1 for January 2025, and the whole-month option adds row 2. Rows 3 and 4
    // stay open throughout, since their month or company differs.
    asetukset("optEi");
    DorvaMerkitseTehdyksi(QStringLiteral("31.1.2025"));
    EXPECT_EQ(valmiit(), QList<int>{5});
    asetukset("optKyllaVainALV");
    DorvaMerkitseTehdyksi(QString());  // empty journal
    EXPECT_EQ(valmiit(), QList<int>{5});
    DorvaMerkitseTehdyksi(QStringLiteral("31.1.2025"));
    EXPECT_EQ(valmiit(), (QList<int>{1, 5}));
    asetukset("optKyllaKokoKuukausi");
    DorvaMerkitseTehdyksi(QStringLiteral("310125"));
    EXPECT_EQ(valmiit(), (QList<int>{1, 2, 5}));
    // A tracker folder without its database stops quietly.
    Kirjoita(k.polku(QStringLiteral("dorva.oma")), "txtDorvaKansio = /ei/ole\r\noptKyllaKokoKuukausi = True\r\n");
    DorvaMerkitseTehdyksi(QStringLiteral("28.2.2025"));
}
