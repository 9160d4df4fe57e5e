-- Pages that ship in bundles, placed in the Lua view.
local pages = {}

--- The chunk that the Lua view runs to show the asset of a bundle across its whole body.
function pages.Chunk(bundle, asset)
    return string.format('pages.Place(%q, %q)', bundle, asset)
end

--- Copies the asset under luaview.body, named after it, filling the body. A bundle or an asset that the
--- package lacks is an error, which the view tells the player of.
function pages.Place(bundle, asset)
    local prefab = ResourceManager.Instance():LoadAsset(bundle, asset)
    if prefab == nil then error('no asset ' .. asset .. ' in ' .. bundle) end
    local body = luaview.body
    local page = prefab:Instantiate(body)
    page.name = asset
    page.localScale = Vector3.New(1, 1, 1)
    page.localRotation = Quaternion.identity()
    page.anchorMin = Vector2.New(0.5, 0.5)
    page.anchorMax = Vector2.New(0.5, 0.5)
    page.sizeDelta = Vector2.New(body.width, body.height)
    page.anchoredPosition = Vector2.New(0, 0)
    return page
end

_G.pages = pages
return pages
