// Zip entries unpacked within their limits: a stated size past a limit is
// refused before a byte is unpacked, and the bytes as they come are held to
// the entry's limit, the archive's total and the entry's own stated size.
#include "platform/system/zippaketti.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Osa {
    const char* nimi;
    QByteArray tavut;
    bool kokoIlmoitettu = true;
};

// Writes the entries stored or deflated; an entry without a stated size is
// written as a stream (its size after the data).
void KirjoitaZip(const QString& polku, const std::vector<Osa>& osat)
{
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(polku).constData()), ARCHIVE_OK);
    for (const Osa& o : osat) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, o.nimi);
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        if (o.kokoIlmoitettu) archive_entry_set_size(e, o.tavut.size());
        archive_write_header(a, e);
        archive_write_data(a, o.tavut.constData(), size_t(o.tavut.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

TEST(ZipPaketti, OsatPurkautuvatRajojenSisalla)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("a.zip"));
    // The large entry spans several pieces of the read-ahead, each its own.
    const QByteArray pieni("sisältö");  // the first 9 bytes
    QByteArray suuri(3 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < suuri.size(); ++i) suuri[i] = char((i * 7 + i / 65536) % 251);
    KirjoitaZip(polku, {{"pieni.txt", pieni}, {"suuri.bin", suuri}, {"virta.bin", suuri, false}});

    using P = ZipPaketti::Purku;
    const qint64 kaikki = std::numeric_limits<qint64>::max();
    const struct {
        const char* nimi;
        ZipPaketti::Tapa tapa;
        ZipPaketti::Rajat rajat;
        P suuri, virta;            // the results of the second and third entry
        qint64 suuriaTavuja;       // bytes of the second entry handed on
    } tapaukset[] = {
        {"rajoitta", ZipPaketti::Tapa::Virta, {kaikki, kaikki}, P::Valmis, P::Valmis, 3 << 20},
        {"hakemistosta", ZipPaketti::Tapa::Hakemisto, {kaikki, kaikki}, P::Valmis, P::Valmis, 3 << 20},
        // The stated size passes the entry's limit: nothing unpacked. The
        // stream states none, so it is stopped as its bytes pass the limit.
        {"osan raja", ZipPaketti::Tapa::Virta, {100000, kaikki}, P::OsaLiianSuuri, P::OsaLiianSuuri, 0},
        // The total passes as the second entry unpacks.
        {"yhteensa", ZipPaketti::Tapa::Hakemisto, {kaikki, 200000}, P::YhteensaLiianSuuri, P::YhteensaLiianSuuri,
         200000 - 9},
    };
    for (const auto& t : tapaukset) {
        for (const bool edelle : {false, true}) {
            SCOPED_TRACE(t.nimi);
            SCOPED_TRACE(edelle ? "edelle" : "suoraan");
            ZipPaketti z(polku, t.tapa);
            ASSERT_TRUE(z.Avattu());
            std::vector<QByteArray> luettu;
            std::vector<P> tulokset;
            while (z.Seuraava()) {
                luettu.emplace_back();
                tulokset.push_back(z.Pura(t.rajat, [&](const char* p, qint64 n) {
                    // Lingering over the large entry's first piece, the
                    // receiver finds the next ones read ahead and waiting.
                    if (edelle && luettu.size() == 2 && luettu.back().isEmpty())
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    luettu.back().append(p, n);
                    return true;
                }, edelle));
                if (tulokset.back() != P::Valmis) break;
            }
            ASSERT_GE(tulokset.size(), 2u);
            EXPECT_EQ(tulokset[0], P::Valmis);
            EXPECT_EQ(luettu[0], pieni);
            EXPECT_EQ(tulokset[1], t.suuri);
            EXPECT_LE(luettu[1].size(), t.suuriaTavuja);
            if (t.suuri == P::Valmis) {
                EXPECT_TRUE(luettu[1] == suuri);
                ASSERT_EQ(tulokset.size(), 3u);
                EXPECT_EQ(tulokset[2], t.virta);
                EXPECT_TRUE(z.Lopussa());
            }
        }
    }
}

// The receiver ends an entry read ahead by answering false or by throwing:
// the helper is stopped and waited for, and the archive reads on from the
// next entry.
TEST(ZipPaketti, EdeltaPurettuLoppuuVastaanottajanMukaan)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("a.zip"));
    const QByteArray suuri(5 << 20, 'x'), pieni("loppu");
    KirjoitaZip(polku, {{"suuri.bin", suuri}, {"pieni.txt", pieni}});
    for (const bool heita : {false, true}) {
        SCOPED_TRACE(heita);
        ZipPaketti z(polku, ZipPaketti::Tapa::Hakemisto);
        ASSERT_TRUE(z.Seuraava());
        int paloja = 0;
        const auto kohde = [&](const char*, qint64) {
            if (++paloja < 2) return true;
            if (heita) throw std::runtime_error("vastaanottaja");
            return false;
        };
        if (heita)
            EXPECT_THROW(z.Pura({}, kohde, true), std::runtime_error);
        else
            EXPECT_EQ(z.Pura({}, kohde, true), ZipPaketti::Purku::Keskeytetty);
        EXPECT_EQ(paloja, 2);
        ASSERT_TRUE(z.Seuraava());
        QByteArray luettu;
        EXPECT_EQ(z.Pura({}, [&](const char* p, qint64 n) {
            luettu.append(p, n);
            return true;
        }, true), ZipPaketti::Purku::Valmis);
        EXPECT_EQ(luettu, pieni);
    }
}

TEST(ZipPaketti, VioittunutEiAvaudu)
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("rikki.zip"));
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 ei zip");
    f.close();
    ZipPaketti z(polku, ZipPaketti::Tapa::Hakemisto);
    EXPECT_FALSE(z.Avattu() && z.Seuraava());
    EXPECT_FALSE(z.Lopussa());
    EXPECT_FALSE(z.Virheteksti().isEmpty());
}

}  // namespace
