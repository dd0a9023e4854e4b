// The formation and play held by the document: a formation of eleven players, each with a
// route of points; a play is a formation with play data added.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "playfile/playfile.h"

constexpr uint8_t RECEIVER_NONE = 255;
constexpr int MAX_ROUTE_ENTRIES = PLAYFILE_MAX_ROUTE_ENTRIES;

class CRoutePoint {
public:
    int32_t x = 0;
    int32_t y = 0;
    int32_t action = 0;
    int32_t speed = 0;

    bool operator==(const CRoutePoint&) const = default;
};

using CRoutePointArray = std::vector<CRoutePoint>;

class CPlayer {
public:
    uint8_t receiver = RECEIVER_NONE;
    uint8_t type = 255;
    uint8_t tag = 255;
    CRoutePointArray route;

    // Deletes the entry at the index; later entries move down by one.
    void RemoveRoutePoint(int index);
    // Leaves only the start and end entries.
    void DeleteRoute();

    bool operator==(const CPlayer&) const = default;
};

using CPlayerArray = std::vector<CPlayer>;

class CFormation {
public:
    virtual ~CFormation() = default;

    int16_t number = -1;
    int16_t type = 0;
    std::string name = "new formation";
    CPlayerArray players;

    std::string GetName() const { return name; }
    // Number of players of a type: the tag a player takes when it joins that type.
    int CountTag(int player_type) const;
    // Closes the gap a player leaves in its old type's tags.
    void RenumberTags(int player_type, int tag);
    // Gives a player a new type, keeping the tags of both types without gaps.
    void ChangePlayerType(int player_index, int new_type);

    virtual bool IsPlay() const { return false; }

    bool operator==(const CFormation&) const = default;
};

class CPlay : public CFormation {
public:
    int8_t hikeTarget = -1;
    int16_t playNumber = -1;
    int16_t playType = PLAY_RUN;
    int32_t categoryBits = 0;
    std::string playName = "new play";

    std::string GetPlayName() const { return playName; }
    bool IsPlay() const override { return true; }

    bool operator==(const CPlay&) const = default;
};

// Texts of the code tables, never null: "" where the tables have no text.
const char* PlayerTagText(int player_type);
const char* ActionTagText(int action);
const char* ReceiverText(int receiver);
