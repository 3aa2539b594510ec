// Reading the metafile canvas's files back record by record, for the canvas tests.
#pragma once

#include <QByteArray>
#include <gtest/gtest.h>

#include <uemf.h>
#include <uwmf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// One record: its type, where it starts and its size in bytes.
struct Record
{
    uint32_t type;
    const char *data;
    uint32_t size;
};

// The records of an EMF file, header and end record included.
inline std::vector<Record> emfRecords(const QByteArray &file)
{
    std::vector<Record> records;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const auto *emr = reinterpret_cast<const U_EMR *>(file.constData() + at);
        if (emr->nSize < 8 || at + emr->nSize > file.size())
            break;
        records.push_back({emr->iType, file.constData() + at, emr->nSize});
        at += emr->nSize;
    }
    EXPECT_EQ(at, file.size()) << "records must end with the file";
    return records;
}

// The records point into the file's bytes: a temporary file would leave them dangling.
std::vector<Record> emfRecords(QByteArray &&) = delete;

// The records after the placeable and standard headers.
inline std::vector<Record> wmfRecords(const QByteArray &file)
{
    std::vector<Record> records;
    qsizetype at = U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER;
    while (at + 6 <= file.size()) {
        uint32_t words;
        std::memcpy(&words, file.constData() + at, 4);
        const uint32_t bytes = words * 2;
        if (bytes < 6 || at + bytes > file.size())
            break;
        records.push_back({uint8_t(file[at + 4]), file.constData() + at, bytes});
        at += bytes;
    }
    EXPECT_EQ(at, file.size()) << "records must end with the file";
    return records;
}
std::vector<Record> wmfRecords(QByteArray &&) = delete;

inline std::vector<uint32_t> typesOf(const std::vector<Record> &records)
{
    std::vector<uint32_t> types;
    for (const Record &r : records)
        types.push_back(r.type);
    return types;
}

template <typename T>
T as(const Record &r)
{
    T value;
    std::memcpy(&value, r.data, std::min<size_t>(sizeof(T), r.size));
    return value;
}

// The nth record of a type; null when there are fewer.
inline const Record *find(const std::vector<Record> &records, uint32_t type, size_t nth = 0)
{
    for (const Record &r : records)
        if (r.type == type && nth-- == 0)
            return &r;
    return nullptr;
}

inline size_t countOf(const std::vector<Record> &records, uint32_t type)
{
    return size_t(std::count_if(records.begin(), records.end(), [type](const Record &r) { return r.type == type; }));
}
