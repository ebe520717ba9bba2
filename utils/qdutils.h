#pragma once
// The export table of libQDUtils.so. Programs load the library by file name
// and bind these names at run time; texts are zero-ended code page 936 bytes,
// a null text pointer reads as the empty text. A returned text stays valid
// until the calling thread's next call into the library.
#include <cstdint>

extern "C" {

const char* EncryStrEx(const char* str, const char* key);
const char* EncryStrHexEx(const char* str, const char* key);
const char* DESryStrEx(const char* str, const char* key);
const char* DESryStrHexEx(const char* str, const char* key);
int32_t ConSQLSuccess(const char* server, const char* dbname, const char* uid, const char* pwd,
                      int32_t timeout);
uint8_t YYYYYY5(const char* dsnname, const char* dir);
uint8_t VORIDE15(const char* dsnname, const char* dir);
int32_t Killpro(const char* exename);
const char* strjt2ft(const char* str);
int32_t filejt2ft(const char* srcfile, const char* dstfile);
const char* StrToUTF_8(const char* str);
const char* GetIdeSerialNumber();
const char* GetCPUIDByHex();

}
