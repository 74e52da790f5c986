"""Widgets: the names and short descriptions that item cells, the item tooltip and the reward
lists show for every kind of item (hero shards, gear, currencies)."""
import make_content as mc

DESCRIPTIONS = {
    "CUR1": "The common coin of the realm. Spend it to level heroes and buy goods in the shops.",
    "CUR2": "Shiny ore, the coin merchants like best. Trade it for rare goods, refreshes and boosts.",
    "CUR3": "Experience that raises your account level.",
    "CUR5": "Points that open the slots of the totem.",
    "CUR6": f"Heroes pay it beside gold for levels from {mc.ESSENCE_LEVEL} on. Idle loot brings it.",
    "CUR7": "A ticket for one arena battle.",
    "CUR8": "What retired heroes leave at the spirit lodge. Spend it in the hero store.",
    "CUR9": "Coins earned for your guild, spent in the guild shop.",
}


def texts(put):
    for race, (hid, name, title, ranged) in mc.all_heroes():
        put(f"TOOLTIP_NAME_{hid}", name)
        put(f"TOOLTIP_DESC_{hid}", f"{name}, {title}.")
        put(f"TOOLTIP_NAME_HS_{hid}", f"{name} shard")
        put(f"TOOLTIP_DESC_HS_{hid}", f"Collect shards of {name} to summon or promote the hero.")
    for gear, name in mc.gear_names().items():
        put(f"TOOLTIP_NAME_{gear}", name)
        put(f"TOOLTIP_DESC_{gear}", f"{name}: wear it on a hero to raise its power.")
    for item, text in DESCRIPTIONS.items():
        put(f"TOOLTIP_DESC_{item}", text)
