// Country names and the country-code picker.
#include "common/globals.h"
#include "company/frmMaakoodi.h"
#include "payments/identifiers/maakoodit.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
TEST(Maakoodit, NimiKoodilla)
{
    // Case and outer spaces do not matter, and just the first two letters count, so "Finland" is
    // read as FI. Greece is found under EL, not GR; an unknown code comes back with a note after
    // it.
    const struct {
        const char* koodi;
        const char* nimi;
    } rivit[] = {
        {"fi", "Suomi"},
        {"Finland", "Suomi"},
        {" el ", "Kreikka"},
        {"GR", "GR (tunnistamaton)"},
        {"BA", "Bosnia ja Hertsegovina"},
        {"TT", "Trinidad ja Tobago"},
        {"MK", "(2) entinen Jugoslavian tasavalta Makedonia"},
        {"uk", "Yhdistynyt kuningaskunta"},
        {"", " (tunnistamaton)"},
    };
    for (const auto& r : rivit) {
        SCOPED_TRACE(r.koodi);
        EXPECT_EQ(fe_ISOMaa(QString::fromUtf8(r.koodi)), QString::fromUtf8(r.nimi));
    }
    EXPECT_EQ(fe_ISOMaa(QStringLiteral("FI"), QStringLiteral("1")), QString());
    const QStringList taulu = Maakooditaulu();
    ASSERT_EQ(taulu.size(), 197);
    EXPECT_TRUE(taulu.contains(QStringLiteral("BA Bosnia ja Hertsegovina ")));
    EXPECT_TRUE(taulu.contains(QStringLiteral("TT Trinidad ja Tobago ")));
    // Strictly rising codes prove both the order and that no code occurs twice.
    for (int i = 1; i < taulu.size(); ++i)
        EXPECT_LT(taulu[i - 1].left(2), taulu[i].left(2));
}

// Shows the picker and lets `toimi` act on it once it is up.
QString valitse(const std::function<void(frmMaakoodi*)>& toimi, int* riveja = nullptr)
{
    // The picker blocks fe_ISOMaa, so the timer is queued first and fires in the dialog's own
    // event loop. Capturing by reference holds because the call returns after the dialog has
    // closed; toimi must therefore close it.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<frmMaakoodi*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        if (riveja)
            *riveja = f->lstMaakoodi->count();
        // The list shows the name before the code, the reverse of the table.
        EXPECT_EQ(f->lstMaakoodi->item(0)->text(), QStringLiteral("Andorra AD"));
        toimi(f);
    });
    return fe_ISOMaa(QString(), QStringLiteral("3"));
}

TEST(Maakoodit, Valitsin)
{
    int riveja = 0;
    EXPECT_EQ(valitse(
                  [](frmMaakoodi* f) {
                      f->lstMaakoodi->setCurrentItem(f->lstMaakoodi->findItems(QStringLiteral("Suomi FI"), Qt::MatchExactly).value(0));
                      f->cmdVie->click();
                  },
                  &riveja),
              QStringLiteral("FI"));
    EXPECT_EQ(riveja, 197);
    EXPECT_EQ(valitse([](frmMaakoodi* f) {
                  // A row is selected before cancelling, to show that the selection is then
                  // discarded.
                  f->lstMaakoodi->setCurrentRow(0);
                  f->cmdPeruuta->click();
              }),
              QString());
}
}  // namespace
