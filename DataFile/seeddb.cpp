// Makes a database file from its seed SQL when the file is not there yet:
//     ombrel_seeddb <seed.sql> <database file>
// A database beside the program holds the user's records, so an existing file is never
// opened, changed or replaced. The new file is written under a temporary name and only
// then put in place, so a failed or interrupted build leaves no half-made database.
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool readText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

bool build(const fs::path& file, const std::string& sql, std::string& error) {
    sqlite3* db = nullptr;
    const std::string name = file.string();
    bool ok = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK;
    const std::string script = "BEGIN;\n" + sql + "\nCOMMIT;";
    char* message = nullptr;
    if (ok && sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        ok = false;
    if (!ok)
        error = message ? message : (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_free(message);
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = "cannot close the new database";
        ok = false;
    }
    return ok;
}

// Puts the finished file in place without ever replacing a file that appeared meanwhile.
bool publish(const fs::path& temp, const fs::path& target, std::string& error) {
#ifndef _WIN32
    if (::link(temp.c_str(), target.c_str()) == 0) {
        fs::remove(temp);
        return true;
    }
    if (errno == EEXIST) {
        error = "the database appeared meanwhile";
        return false;
    }
    // No hard links on this file system: fall through to a checked rename.
#endif
    std::error_code ec;
    if (fs::exists(target, ec)) {
        error = "the database appeared meanwhile";
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ombrel_seeddb <seed.sql> <database file>\n";
        return 2;
    }
    const fs::path seed = argv[1];
    const fs::path target = argv[2];

    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
        std::cout << "Keeping the existing database " << target.string() << "\n";
        return 0;
    }
    std::string sql;
    if (!readText(seed, sql)) {
        std::cerr << "ombrel_seeddb: cannot read " << seed.string() << "\n";
        return 1;
    }

    fs::path temp = target;
    temp += ".seed-tmp";
    fs::remove(temp, ec);
    fs::remove(fs::path(temp.string() + "-journal"), ec);
    std::string error;
    if (!build(temp, sql, error) || !publish(temp, target, error)) {
        fs::remove(temp, ec);
        if (fs::exists(fs::symlink_status(target, ec))) {
            std::cout << "Keeping the existing database " << target.string() << "\n";
            return 0;
        }
        std::cerr << "ombrel_seeddb: " << target.string() << ": " << error << "\n";
        return 1;
    }
    std::cout << "Made " << target.string() << " from " << seed.string() << "\n";
    return 0;
}
