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

// The one rule for the mode of a file or folder the program makes: private
// (its owner's alone: a folder 0700, a file 0600) for the books' copies, the
// data root and the user's own folder; otherwise a folder 0755, a file 0644
// as the database engine makes its files. The process's file mode mask
// applies on top, so inside a YksityinenLuonti everything is private.
unsigned UudenTila(bool kansio, bool yksityinen = false);
// Makes the folder `polku` (its parents as usual) with that mode; true when
// it is a folder afterwards. An existing folder keeps its mode.
bool LuoKansio(const QString& polku, bool yksityinen);

// Makes an existing folder 0700 or file 0600 (a copy written over an older
// one keeps the older one's mode otherwise); false when it cannot. A
// symbolic link is left as it is.
bool TeeYksityiseksi(const QString& polku);
