#pragma once
// The database's own room used up, for a test that puts the database on a full disk (DiscoCheio).

namespace tavro::db {
class Database;
}

namespace tavro::test {

// A database file keeps free pages of its own, and room on the pages of each table: on a full disk
// it still takes rows until they are used. This uses them up, until an insert is refused, with
// rows of commemorative dates (TB_DATAS), then rows of the broadcast log (IRR_BREAK "--:--"), of
// the last songs (TOC_MUSICA starting with "--") and of the rights log (MUS_CODIGO -1), keys from
// 1000000 on. The number of rows taken; -1 when a table never refused one.
int EsgotaPaginasLivres(tavro::db::Database& db);

} // namespace tavro::test
