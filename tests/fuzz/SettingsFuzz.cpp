// The settings files (Tavro.ini, Skin.ini, drives.ini): any bytes parse; every key listed in a
// section is found again with a value that has no line break.
#include "FuzzSeeds.h"
#include "platform/text/Cp1252.h"
#include "platform/text/IniFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    seedCorpus(*argc, *argv, {"[Banco]\r\nUsuario=SYSDBA\r\nSenha=x=y\r\n; comentário\r\n[Companheiros]\r\nServidor=/usr/bin/true\r\n",
                              "\xEF\xBB\xBF[Skin]\nNome=Azul\n", "[c]\r\nC=/srv/c\r\n[\r\n=sem chave\r\n", "chave=sem seção\r\r\n"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = tavro::text::decodeExchangeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).value_or(QString());
    const tavro::text::IniFile ini = tavro::text::IniFile::parse(text);
    // The sections named in the text: every key listed is there, and its value is one line.
    for (const QString& line : tavro::text::splitLines(text)) {
        const QString t = line.trimmed();
        if (!t.startsWith(u'['))
            continue;
        const qsizetype close = t.indexOf(u']');
        const QString section = t.mid(1, close < 0 ? -1 : close - 1);
        for (const QString& key : ini.keys(section)) {
            if (!ini.contains(section, key))
                fuzzFail("settings", "a listed key not found");
            const QString v = ini.value(section, key);
            if (v.contains(u'\n') || v.contains(u'\r'))
                fuzzFail("settings", "a value with a line break");
        }
    }
    return 0;
}
