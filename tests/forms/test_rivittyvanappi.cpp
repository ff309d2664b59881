// Option buttons and check boxes whose long caption wraps: the caption stays
// the button's text, the button fits a narrow window and grows taller there,
// and a click on the wrapped caption's last line chooses as a click on the
// indicator does.
#include "platform/forms/rivittyvanappi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString kOtsikko = QStringLiteral(
    "Tapa 1: Käytetään jatkossakin vanhaa tilinumeroa vaihtamalla sille uusi alv-kanta (suositus; käytä ylempänä "
    "olevaa tapa 1 valintaa, koska sen koodi on tehty tuotantoaineistoista saatujen palautteiden perusteella)");

template <class Nappi>
void Tarkista(const char* nimi)
{
    SCOPED_TRACE(nimi);
    QWidget ikkuna;
    auto* a = new QVBoxLayout(&ikkuna);
    auto* b = new Nappi(&ikkuna);
    b->setText(kOtsikko);
    a->addWidget(b);
    a->addStretch();
    const int yhdella = b->fontMetrics().horizontalAdvance(kOtsikko);
    ASSERT_GT(yhdella, 400);
    EXPECT_LT(b->minimumSizeHint().width(), 400);
    EXPECT_GE(b->minimumSizeHint().width(), b->fontMetrics().horizontalAdvance(QStringLiteral("tuotantoaineistoista")));
    ikkuna.resize(400, 300);
    ikkuna.show();
    QApplication::processEvents();
    EXPECT_EQ(b->text(), kOtsikko);
    EXPECT_LE(b->width(), 400);
    // Several lines, all of them inside the button.
    EXPECT_GE(b->height(), 3 * b->fontMetrics().height());
    EXPECT_EQ(b->height(), b->heightForWidth(b->width()));
    EXPECT_LT(b->heightForWidth(yhdella + 100), b->height());
    // The last line of the caption, just right of where the text starts.
    const QPoint viimeinen(b->width() / 4, b->height() - b->fontMetrics().height() / 2 - 2);
    EXPECT_FALSE(b->isChecked());
    QTest::mouseClick(b, Qt::LeftButton, {}, viimeinen);
    EXPECT_TRUE(b->isChecked());
}

TEST(RivittyvaNappi, PitkaOtsikkoRivittyyJaNapsautusValitsee)
{
    Tarkista<RivittyvaValinta>("valinta");
    Tarkista<RivittyvaRuksi>("ruksi");
}

}  // namespace
