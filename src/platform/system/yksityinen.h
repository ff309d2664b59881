#pragma once
// Books and copies of them (backups, automatic copies, archives) are private
// to the account that makes them, as the data root is. While a
// YksityinenLuonti lives, every file and folder this process creates is its
// owner's alone (the file mode mask 077: folders 0700, files 0600), whoever
// creates it (Qt, the database engine, the archive library). Guards nest.
#include <QString>

class YksityinenLuonti {
public:
    YksityinenLuonti();
    ~YksityinenLuonti();
    YksityinenLuonti(const YksityinenLuonti&) = delete;
    YksityinenLuonti& operator=(const YksityinenLuonti&) = delete;

private:
    unsigned vanha_;
};

// Makes an existing folder 0700 or file 0600 (a copy written over an older
// one keeps the older one's mode otherwise); false when it cannot. A
// symbolic link is left as it is.
bool TeeYksityiseksi(const QString& polku);
