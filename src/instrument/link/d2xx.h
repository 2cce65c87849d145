#pragma once

#include <cstdint>

// The calls of the D2XX USB library that the link makes. The library is loaded at run time, so these are
// only the types of its entry points.
namespace selvanix::instrument::d2xx {

using Handle = void*;
using Status = std::uint32_t;
using Count = std::uint32_t;

inline constexpr Status kOk = 0;

// What FT_ListDevices is asked for: the number of devices, or the serial number of the one at an index.
inline constexpr std::uint32_t kListCount = 0x8000'0000;
inline constexpr std::uint32_t kListSerialNumberAt = 0x4000'0001;

inline constexpr std::uint32_t kPurgeReceived = 1;
inline constexpr std::uint32_t kPurgeUnsent = 2;

inline constexpr std::uint8_t kEightDataBits = 8;
inline constexpr std::uint8_t kOneStopBit = 0;
inline constexpr std::uint8_t kNoParity = 0;
inline constexpr std::uint16_t kNoFlowControl = 0;

// Room for a serial number or a description with its terminator.
inline constexpr int kTextSize = 64;

using ListDevices = Status(void* first, void* second, std::uint32_t request);
using Open = Status(int index, Handle* handle);
using GetDeviceInfo = Status(Handle, std::uint32_t* type, std::uint32_t* id, char* serialNumber,
                             char* description, void* reserved);
using SetBaudRate = Status(Handle, std::uint32_t baudRate);
using SetDataCharacteristics = Status(Handle, std::uint8_t dataBits, std::uint8_t stopBits,
                                      std::uint8_t parity);
using SetFlowControl = Status(Handle, std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff);
using Transfer = Status(Handle, void* bytes, Count wanted, Count* done);  // FT_Read and FT_Write
using GetQueueStatus = Status(Handle, Count* waiting);
using Purge = Status(Handle, std::uint32_t queues);
using Action = Status(Handle);  // FT_SetRts, FT_ClrDtr and FT_Close

}  // namespace selvanix::instrument::d2xx
