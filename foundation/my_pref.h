// Typed access to the saved profile. Every key is stored under the application identifier
// followed directly by the key ("Coin" is kept as "com.quib.petCoin"). Booleans are integers:
// true only when the stored integer is 1.
#pragma once

#include <string>

namespace Do {

class MyPref {
  public:
    // The store key for a game key: the application identifier followed by `key`.
    static std::string StoreKey(const std::string& key);
    // Whether the key exists.
    static bool HasKey(const std::string& key);
    // The stored integer, or `defaultValue` if absent.
    static int GetInt(const std::string& key, int defaultValue);
    // Stores the integer and flushes the store to disk.
    static void SetInt(const std::string& key, int value);
    // The stored string, or `defaultValue` if absent.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Stores the string and flushes the store to disk.
    static void SetString(const std::string& key, const std::string& value);
    // True if the stored integer is 1, false for any other; `defaultValue` if absent.
    static bool GetBool(const std::string& key, bool defaultValue);
    // Stores 1 or 0 without flushing: it reaches the disk with the next flush.
    static void SetBool(const std::string& key, bool value);
    // Writes every pending write to the disk now (a switch the player just changed); false
    // when it could not be saved.
    static bool Save();

    // The stored integer brought into lo..hi, or `defaultValue` if absent. A value outside
    // the range logs one warning naming the key (once until the key is written again).
    static int GetIntInRange(const std::string& key, int defaultValue, int lo, int hi);
    // Logs `message` as a warning once for `key` (until the key is written again or the
    // store reopens): a damaged saved value is reported once, however often it is read.
    static void WarnOnce(const std::string& key, const std::string& message);

    // While one lives, SetInt and SetString leave their flush to it: when the last one goes,
    // what they wrote reaches the disk in one commit. One step of the game that saves several
    // values (a bite: the need it feeds and the stock it takes from) then saves them together.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace Do
